#include "stages/ring/LuckyBonusDB.h"

#include <algorithm>

#include "data/io/SaveHelper.h"

namespace {

using Records = std::vector<LuckyBonusPO>;

Records::iterator FindRecord(Records& list, const std::string& id) {
    return std::find_if(list.begin(), list.end(),
                        [&id](const LuckyBonusPO& record) { return record.SpecialStageID == id; });
}

}  // namespace

std::optional<Records> LuckyBonusDB::Load() const {
    return SaveHelper<Records>().LoadFromJsonFile2(DBPath);
}

std::optional<LuckyBonusPO> LuckyBonusDB::Get(const std::string& id) const {
    auto list = Load();
    if (!list) return std::nullopt;
    auto it = FindRecord(*list, id);
    if (it == list->end()) return std::nullopt;
    return *it;
}

void LuckyBonusDB::Add(const LuckyBonusPO& record) const {
    Records list = Load().value_or(Records{});
    if (FindRecord(list, record.SpecialStageID) != list.end()) {
        Update(record);
        return;
    }
    list.push_back(record);
    Save(list);
}

void LuckyBonusDB::Update(const LuckyBonusPO& record) const {
    auto list = Load();
    if (!list) return;
    auto it = FindRecord(*list, record.SpecialStageID);
    if (it == list->end()) return;
    it->BonusItems = record.BonusItems;
    it->BounusAmount = record.BounusAmount;
    Save(*list);
}

void LuckyBonusDB::Remove(const LuckyBonusPO& record) const {
    auto list = Load();
    if (!list) return;
    auto it = FindRecord(*list, record.SpecialStageID);
    if (it == list->end()) return;
    list->erase(it);
    Save(*list);
}

bool LuckyBonusDB::Save(const Records& list) const {
    return SaveHelper<Records>().SaveToJsonFile2(list, DBPath);
}
