#pragma once
// The prizes drawn for each lucky-ring stage, kept in "LuckyBonus.json" (a list of LuckyBonusPO,
// rewritten whole and atomically after every change). A record is found by its SpecialStageID text.
#include <optional>
#include <string>
#include <vector>

#include "data/io/RecordListFile.h"
#include "engine/json/JsonRecord.h"

class LuckyBonusPO {
  public:
    // The stage number as text.
    std::string SpecialStageID;
    // Prize item and amount for zone 0 (centre), 1 and 2.
    std::vector<int> BonusItems;
    std::vector<int> BounusAmount;

    ENGINE_JSON_RECORD(LuckyBonusPO, SpecialStageID, BonusItems, BounusAmount)
};

class LuckyBonusDB : public RecordListFile<LuckyBonusPO, &LuckyBonusPO::SpecialStageID> {
  public:
    LuckyBonusDB() : RecordListFile("LuckyBonus.json") {}

    // Appends the record, or updates the one with its id.
    void Add(const LuckyBonusPO& record) const {
        if (Exist(record))
            Update(record);
        else
            Append(record);
    }
    // Copy the prizes onto / remove the stored record of the same id; nothing without one.
    void Update(const LuckyBonusPO& record) const;
    void Remove(const LuckyBonusPO& record) const;
};
