#pragma once
// The gold machine of a type-1 challenge building: it produces the building's per-second gold
// (BuildingLvConfig.Produce of its saved level) from the moment it was started, credits it when
// asked and pays it to the player on a claim. Created per use.
#include <string>

#include "engine/core/DateTime.h"
#include "map/model/goldmachine/GoldMachineDB.h"

class GoldMachineModel {
  public:
    GoldMachineDB db;

    bool ExistMachine(const std::string& buildingUID) const { return db.Exist(buildingUID); }
    // A record {now, 0} for a building without one; a started machine keeps its record.
    void StartGoldMachine(const std::string& buildingUID) const;
    // The gold produced between the record's LastDate and time at the building's current rate,
    // truncated. A building without a record, level row or saved building credits at rate 0
    // (logged); a time before LastDate credits nothing.
    int CalculateGold(const std::string& buildingUID, const engine::DateTime& time) const;
    // Credits the gold produced up to time and moves LastDate to time.
    void UpdateGold(const std::string& buildingUID, const engine::DateTime& time) const;
    engine::DateTime GetLastTime(const std::string& buildingUID) const;
    int GetAmount(const std::string& buildingUID) const;
    // Pays the credited gold to the player and empties the machine; returns the amount paid.
    int ClaimGold(const std::string& buildingUID) const;
    // The whole-number rates of every saved machine, summed.
    int GetAllBuildingGold() const;

    // The gold per second of the building at its saved level; 0 (logged) without one.
    static float Rate(const std::string& buildingUID);
};
