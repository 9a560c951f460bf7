#pragma once
// Rows of the activity tables: the week-login rewards ("Json/L_WeekLoginConfig") and the reward pools
// of the dice gamble ("Json/L_DiceRewardPoolConfig").
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

enum class DiceRewardPoolType : int32_t { Min = 0, Max = 1, Leopard = 2 };
ENGINE_JSON_ENUM(DiceRewardPoolType, Min, Max, Leopard)

class WeekLoginConfig {
  public:
    int Day = 0;
    int ItemId = 0;
    int Count = 0;
    int ItemType = 0;

    ENGINE_JSON_RECORD(WeekLoginConfig, Day, ItemId, Count, ItemType)
};

class DiceRewardPoolConfig {
  public:
    DiceRewardPoolType Type = DiceRewardPoolType::Min;
    std::string RewardItemArr;  // "id=amount,id=amount,..."

    ENGINE_JSON_RECORD(DiceRewardPoolConfig, Type, RewardItemArr)
};
