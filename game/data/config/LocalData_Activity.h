#pragma once
// The activity tables: week-login rewards by day and the reward pools of the dice gamble.
#include <optional>
#include <vector>

#include "core/LocalDataBase.h"
#include "core/WholeDefine.h"
#include "data/config/ActivityConfig.h"
#include "engine/core/OrderedMap.h"

class LocalData_Activity : public LocalDataSingleton<LocalData_Activity> {
  public:
    std::vector<WeekLoginConfig> weekLoginConfigList;
    engine::OrderedMap<DiceRewardPoolType, std::vector<WholeDefine::KeyValue>> diceRewardPoolDict;

    // Reads "Json/L_WeekLoginConfig" (the list is replaced) and "Json/L_DiceRewardPoolConfig" (the first
    // row of a pool type wins; a row whose reward text does not parse is logged and skipped).
    void Init() override;

    // The row at position day - 1 (file order; the Day field is not consulted); nullopt (logged) for a
    // day outside 1 to the row count.
    std::optional<WeekLoginConfig> GetWeekLogin(int day) const;
    // One pair drawn uniformly from each of the pools Min, Max and Leopard, in that order. A pool that
    // is missing or empty is logged and left out.
    engine::OrderedMap<DiceRewardPoolType, WholeDefine::KeyValue> GetDiceRewardPoolReward() const;
    // 2.0 for index 0 and 1, 10.0 for 2, 0 otherwise.
    static float GetDiceOdds(int selectIndex);
};
