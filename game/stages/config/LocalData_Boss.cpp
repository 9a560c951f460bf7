/*
 * Loads the three boss tables into shared rows and answers lookups on them. Init fills the lists
 * and also indexes the bosses by id, so the getters find nothing until it has run. Single bosses
 * come from that index, while boss lists and chests are found by scanning in list order. A row
 * lookup without a match returns null.
 */
#include "stages/config/LocalData_Boss.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

namespace {

// Moves each row into its own shared object, so the getters can hand out the row itself without
// copying it.
template <typename Row>
std::vector<std::shared_ptr<Row>> Shared(std::vector<Row> rows) {
    std::vector<std::shared_ptr<Row>> shared;
    shared.reserve(rows.size());
    for (auto& row : rows)
        shared.push_back(std::make_shared<Row>(std::move(row)));
    return shared;
}

}  // namespace

std::optional<std::vector<WholeDefine::KeyValue>> BossConfig::GetBossStarReward(int star) const {
    if (star < 1 || star > 3) return std::nullopt;
    if (static_cast<size_t>(star) > StarRewardList.size()) {
        engine::Log::Errorf("Boss {} has no reward for star level {}", ID, star);
        return std::nullopt;
    }
    try {
        // Star levels count from 1, so star 3 reads entry 2. Text rejected with invalid_argument
        // ends as none instead of an exception for the caller.
        return WholeDefine::KeyValue::ToList(StarRewardList[static_cast<size_t>(star - 1)]);
    } catch (const std::invalid_argument& e) {
        engine::Log::Errorf("Boss {} star {} reward: {}", ID, star, e.what());
        return std::nullopt;
    }
}

void LocalData_Boss::Init() {
    bossConfigList = Shared(ReadList<BossConfig>("BossConfig"));
    // try_emplace keeps what is already stored, so of two rows with the same ID the dictionary
    // holds the first, while the list holds both.
    for (const auto& row : bossConfigList)
        bossConfigDict.try_emplace(row->ID, row);
    bossListConfigList = Shared(ReadList<BossListConfig>("BossListConfig"));
    bossChestConfigList = Shared(ReadList<BossChestConfig>("BossChestConfig"));
}

std::shared_ptr<BossConfig> LocalData_Boss::GetBossConfig(int id) const {
    auto it = bossConfigDict.find(id);
    return it == bossConfigDict.end() ? nullptr : it->second;
}

std::shared_ptr<BossListConfig> LocalData_Boss::GetBossListConfig(int id) const {
    for (const auto& row : bossListConfigList) {
        if (row->ID == id) return row;
    }
    return nullptr;
}

std::shared_ptr<BossChestConfig> LocalData_Boss::GetNextBossChestConfig(int nowChestID) const {
    if (nowChestID == -1) return bossChestConfigList.empty() ? nullptr : bossChestConfigList.front();
    for (const auto& row : bossChestConfigList) {
        // After chest 4 comes the row with ID 5, wherever it stands in the list; a gap in the ids
        // ends the chain.
        if (row->ID == nowChestID + 1) return row;
    }
    return nullptr;
}

bool LocalData_Boss::BossIsLast(int bossId) const {
    // Its first place in the list is the list's last place.
    for (const auto& list : bossListConfigList) {
        const auto& ids = list->BossIDList;
        auto it = std::find(ids.begin(), ids.end(), bossId);
        // In {3, 5} boss 5 is last. In {3, 5, 3} boss 3 is found at the front, so that list does
        // not count for it.
        if (it != ids.end() && it + 1 == ids.end()) return true;
    }
    return false;
}
