/*
 * Changes stored prize records in one cycle: load the list, find the record by its stage id, edit
 * it, save the whole list. Without a list or a match nothing is written.
 */
#include "stages/ring/LuckyBonusDB.h"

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
