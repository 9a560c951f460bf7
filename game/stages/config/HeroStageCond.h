#pragma once
// The pass conditions of a hero stage, one star each, as the hero condition files store them.
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "stages/config/BagType.h"

class BagCtl;

enum class HeroStageCondType {
    None = 0,
    Win = 1,
    FirstIntoBag = 2,
    HollowBall = 3,
    NotMoveBall = 4,
    NoCollisionEdge = 5,
    IntoBag = 6,
    BarbBall = 7,
    TurnOverBall = 8,
    RelayBall = 9,
    ManyBall = 10,
    NoCollisionObstacle = 11,
};

enum class HeroStageCondSubType {
    None = 0,
    OneBall = 1,
    AnyPure = 2,
    AnyFlower = 3,
    AllBall = 4,
};

enum class HeroCondState {
    Normal = 0,
    Complete = 1,
    Fail = 2,
};

class HeroStageSingleCond {
  public:
    HeroStageCondType CondType = HeroStageCondType::None;
    HeroStageCondSubType SubType = HeroStageCondSubType::None;
    // Pockets that count; empty: any pocket.
    std::vector<BagType> BagTypeList;
    // The ball of a OneBall condition (0 is the cue ball).
    int BallNumber = 0;
    // Target count as decimal text.
    std::string Value;
    int Finish = 0;
    HeroCondState State = HeroCondState::Normal;

    ENGINE_JSON_RECORD(HeroStageSingleCond, CondType, SubType, BagTypeList, BallNumber, Value, Finish, State)
};

class HeroStageCondConfig {
  public:
    int HeroStageID = 0;
    std::vector<HeroStageSingleCond> CondList;

    ENGINE_JSON_RECORD(HeroStageCondConfig, HeroStageID, CondList)
};

// Payload of HeroCondComplete: the condition that completed (the object in the current list) and
// the pocket it completed through, or none. Valid for the duration of the event.
struct CondCompleteParameter {
    HeroStageSingleCond* Cond = nullptr;
    ::BagCtl* BagCtl = nullptr;
};
