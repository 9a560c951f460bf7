/*
 * Loads the activity tables once through Init and then answers lookups from memory. Week-login
 * rows stay a plain list addressed by position, while dice rows are parsed into one list of pairs
 * per pool type, from which a draw picks at random. Init has to run before the lookups, which
 * otherwise log an error and return nothing.
 */
#include "data/config/LocalData_Activity.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

void LocalData_Activity::Init() {
    weekLoginConfigList = ReadList<WeekLoginConfig>("WeekLoginConfig");
    for (const DiceRewardPoolConfig& row : ReadList<DiceRewardPoolConfig>("DiceRewardPoolConfig")) {
        // Tested before parsing, so a duplicate row costs nothing. A row that fails to parse
        // stores nothing, which leaves its type open for a later row.
        if (diceRewardPoolDict.contains(row.Type)) continue;
        try {
            diceRewardPoolDict.try_emplace(row.Type, WholeDefine::KeyValue::ToList(row.RewardItemArr));
        } catch (const std::exception& e) {
            engine::Log::Errorf("L_DiceRewardPoolConfig: pool {} has an unreadable reward list: {}",
                                static_cast<int>(row.Type), e.what());
        }
    }
}

std::optional<WeekLoginConfig> LocalData_Activity::GetWeekLogin(int day) const {
    if (day < 1 || day > static_cast<int>(weekLoginConfigList.size())) {
        engine::Log::Errorf("LocalData_Activity: no week-login reward for day {} ({} days)", day,
                            weekLoginConfigList.size());
        return std::nullopt;
    }
    // Days count from 1 and the list from 0: with 7 rows, day 1 reads index 0 and day 7 reads
    // index 6.
    return weekLoginConfigList[static_cast<size_t>(day - 1)];
}

engine::OrderedMap<DiceRewardPoolType, WholeDefine::KeyValue> LocalData_Activity::GetDiceRewardPoolReward()
    const {
    engine::OrderedMap<DiceRewardPoolType, WholeDefine::KeyValue> reward;
    for (DiceRewardPoolType type :
         {DiceRewardPoolType::Min, DiceRewardPoolType::Max, DiceRewardPoolType::Leopard}) {
        auto it = diceRewardPoolDict.find(type);
        // An empty pool has to be caught before the draw below, as it has no element to index. The
        // result can therefore hold fewer than three entries, and callers must look a type up
        // before using it.
        if (it == diceRewardPoolDict.end() || it->second.empty()) {
            engine::Log::Errorf("LocalData_Activity: the dice reward pool {} is missing or empty",
                                static_cast<int>(type));
            continue;
        }
        const auto& pool = it->second;
        reward.try_emplace(
            type, pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))]);
    }
    return reward;
}

float LocalData_Activity::GetDiceOdds(int selectIndex) {
    switch (selectIndex) {
        case 0:
        case 1:
            return 2.0f;
        case 2:
            return 10.0f;
        default:
            return 0.0f;
    }
}
