#pragma once
// The prizes drawn for each lucky-ring stage, kept in "LuckyBonus.json" (a list of LuckyBonusPO,
// rewritten whole and atomically after every change). A record is found by its SpecialStageID text.
#include <optional>
#include <string>
#include <vector>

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

class LuckyBonusDB {
  public:
    std::string DBPath = "LuckyBonus.json";

    // nullopt when the file does not exist (or could not be read; it is then moved aside).
    std::optional<std::vector<LuckyBonusPO>> Load() const;
    std::optional<std::vector<LuckyBonusPO>> GetAll() const { return Load(); }
    bool Exist(const LuckyBonusPO& record) const { return Exist(record.SpecialStageID); }
    bool Exist(const std::string& id) const { return Get(id).has_value(); }
    std::optional<LuckyBonusPO> Get(const LuckyBonusPO& record) const { return Get(record.SpecialStageID); }
    std::optional<LuckyBonusPO> Get(const std::string& id) const;
    // Appends the record, or updates the one with its id.
    void Add(const LuckyBonusPO& record) const;
    void Update(const LuckyBonusPO& record) const;
    void Remove(const LuckyBonusPO& record) const;
    bool Save(const std::vector<LuckyBonusPO>& list) const;
};
