#pragma once
// The stage modes; the value names also name the stage folders under "Json/StageConfig/".
#include <string>

#include "engine/json/JsonRecord.h"

enum class StageType {
    Normal = 10,
    Special = 20,
    Hero = 30,
    Ring = 40,
    Constellation = 50,
    Hard = 60,
    AI = 70,
    NormalThreeStar = 80,
    RewardStage = 90,
};
ENGINE_JSON_ENUM(StageType, Normal, Special, Hero, Ring, Constellation, Hard, AI, NormalThreeStar,
                 RewardStage)

// The value's name ("Normal"); the number in decimal for a value outside the enumeration.
std::string StageTypeName(StageType type);
