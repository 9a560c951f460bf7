#pragma once
// The gold machines of the type-1 challenge buildings: one record per started machine in
// "GoldMachineData.json", a JSON list of GoldMachinePO. Stateless: every operation reads the whole
// file and every change rewrites it.
#include <string>

#include "data/config/GameConfigPath.h"
#include "data/io/RecordListFile.h"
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

class GoldMachineDB : public RecordListFile<GoldMachinePO, &GoldMachinePO::BuildingUID> {
  public:
    GoldMachineDB() : RecordListFile(GameConfigPath::DATAFILE_GOLDMACHINE) {}

    // Updates the record of the same building, or appends it (to a new list when there is no file).
    void Add(const GoldMachinePO& record) const {
        if (Exist(record))
            Update(record);
        else
            Append(record);
    }
    // Copies Amount and LastDate onto / removes the first stored record of the same building; a
    // building the file lacks is logged and changes nothing.
    void Update(const GoldMachinePO& newData) const;
    void Remove(const GoldMachinePO& record) const { RemoveStored(record); }
};
