#pragma once
// The gold machines of the type-1 challenge buildings: one record per started machine in
// "GoldMachineData.json", a JSON list of GoldMachinePO. Stateless: every operation reads the whole
// file and every change rewrites it.
#include <optional>
#include <string>
#include <vector>

#include "data/config/GameConfigPath.h"
#include "engine/core/DateTime.h"
#include "engine/json/JsonRecord.h"

struct GoldMachinePO {
    std::string BuildingUID;
    // The moment up to which the produced gold has been credited to Amount.
    engine::DateTime LastDate;
    // Credited and not collected yet.
    int Amount = 0;

    ENGINE_JSON_RECORD(GoldMachinePO, BuildingUID, LastDate, Amount)
};

class GoldMachineDB {
  public:
    std::string DBPath = GameConfigPath::DATAFILE_GOLDMACHINE;

    // nullopt when there is no file.
    std::optional<std::vector<GoldMachinePO>> Load() const;
    std::optional<std::vector<GoldMachinePO>> GetAll() const { return Load(); }
    bool Save(const std::vector<GoldMachinePO>& list) const;

    bool Exist(const std::string& buildingUID) const { return Get(buildingUID).has_value(); }
    bool Exist(const GoldMachinePO& record) const { return Exist(record.BuildingUID); }
    // The first record of that building.
    std::optional<GoldMachinePO> Get(const std::string& uid) const;
    std::optional<GoldMachinePO> Get(const GoldMachinePO& record) const { return Get(record.BuildingUID); }
    // Updates the record of the same building, or appends it (to a new list when there is no file).
    void Add(const GoldMachinePO& record) const;
    // Copies Amount and LastDate onto / removes the first stored record of the same building; a
    // building the file lacks is logged and changes nothing.
    void Update(const GoldMachinePO& newData) const;
    void Remove(const GoldMachinePO& record) const;

  private:
    template <typename Change>
    void ChangeStored(const std::string& uid, const char* what, Change change) const;
};
