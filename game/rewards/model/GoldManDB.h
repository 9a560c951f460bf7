#pragma once
// The golden-cup count: one record "1" in "GoldManData.json", a JSON list of GoldManPO. Stateless:
// every operation reads the whole file and every change rewrites it.
#include <string>
#include <string_view>

#include "data/io/RecordListFile.h"
#include "engine/json/JsonRecord.h"

struct GoldManPO {
    std::string UID;
    int count = 0;

    ENGINE_JSON_RECORD(GoldManPO, UID, count)
};

class GoldManDB : public RecordListFile<GoldManPO, &GoldManPO::UID> {
  public:
    GoldManDB() : RecordListFile("GoldManData.json") {}

    // Updates the record of the same UID, or appends it (to a new list when there is no file).
    void Add(const GoldManPO& record) const {
        if (Exist(record))
            Update(record);
        else
            Append(record);
    }
    // Copy count onto / remove the first stored record of the same UID; a UID the file lacks is
    // logged and changes nothing.
    void Update(const GoldManPO& record) const;
    void Remove(const GoldManPO& record) const { RemoveStored(record); }

    // The golden cups won so far: the count of record "1", 0 without one.
    int GetGoldManCount() const;
    // One more cup in record "1".
    void AddOneGoldMan() const;

    // Cups a report grants with its other rewards, which the preferences hold: OweGoldMen records them
    // there under a new grant number (inside the report's batch of saves, so it is saved with them),
    // SettleOwedGoldMen adds what is owed to record "1" once, the grant number going into record
    // "granted" of the same write: neither lost nor counted twice after a kill between the two.
    static constexpr std::string_view OwedIdKey = "OwedGoldMen.Id";
    static constexpr std::string_view OwedKey = "OwedGoldMen.Count";
    void OweGoldMen(int count) const;
    void SettleOwedGoldMen() const;
};
