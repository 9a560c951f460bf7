/*
 * Opens one chest many times through the real service and logs the total received per item; these
 * opens grant their hits and use up the chest's count like a player's.
 */
#include "rewards/debug/ScriptTest.h"

#include <algorithm>
#include <charconv>

#include "core/LocalizationManager.h"
#include "data/config/GameItemConfig.h"
#include "data/config/LocalData_CueInfo.h"
#include "data/config/LocalData_Item.h"
#include "engine/core/Log.h"
#include "rewards/chests/TreasureChest.h"

void ScriptTest::Start() {
    for (const auto& [id, total] : OpenChests(kChest, kOpens))
        engine::Log::Infof("id is:{0},totla num = {1}", ItemName(id), total);
}

// Sums by id in order of first appearance: hits 5x100, 7x1, 5x50 give (5, 150), (7, 1). A refused
// open leaves results empty and adds nothing.
std::vector<std::pair<int, int>> ScriptTest::OpenChests(int chestId, int opens) {
    std::vector<std::pair<int, int>> totals;
    std::vector<TreasureChestResult> results;
    for (int i = 0; i < opens; ++i) {
        TreasureChest::Instance().OpenTreasureChest(chestId, results);
        for (const TreasureChestResult& result : results) {
            auto it = std::ranges::find(totals, result.id, &std::pair<int, int>::first);
            if (it == totals.end())
                totals.emplace_back(result.id, result.num);
            else
                it->second += result.num;
        }
    }
    return totals;
}

// A fragment is shown under its cue's name, with the cue id read from the item's Value. Text that
// does not parse leaves 0, and if no cue is found the item's own name is used.
std::string ScriptTest::ItemName(int itemID) {
    auto item = LocalData_Item::Instance().GetGameItemConfig(itemID);
    if (!item) return std::to_string(itemID);
    if (item->GameItemType == GameItemType::Fragment) {
        int cueID = 0;
        const std::string& value = item->Value;
        std::from_chars(value.data(), value.data() + value.size(), cueID);
        if (auto cue = LocalData_CueInfo::Instance().GetCue(cueID)) return LocalText(cue->cueName);
    }
    return LocalText(item->Name);
}
