#pragma once
// The golden-cup count: one record "1" in "GoldManData.json", a JSON list of GoldManPO. Stateless:
// every operation reads the whole file and every change rewrites it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

struct GoldManPO {
    std::string UID;
    int count = 0;

    ENGINE_JSON_RECORD(GoldManPO, UID, count)
};

class GoldManDB {
  public:
    std::string DBPath = "GoldManData.json";

    // nullopt when there is no file.
    std::optional<std::vector<GoldManPO>> Load() const;
    std::optional<std::vector<GoldManPO>> GetAll() const { return Load(); }
    bool Save(const std::vector<GoldManPO>& list) const;

    bool Exist(const std::string& uid) const { return Get(uid).has_value(); }
    bool Exist(const GoldManPO& record) const { return Exist(record.UID); }
    // The first record with that UID.
    std::optional<GoldManPO> Get(const std::string& uid) const;
    std::optional<GoldManPO> Get(const GoldManPO& record) const { return Get(record.UID); }
    // Updates the record of the same UID, or appends it (to a new list when there is no file).
    void Add(const GoldManPO& record) const;
    // Copy count onto / remove the first stored record of the same UID; a UID the file lacks is
    // logged and changes nothing.
    void Update(const GoldManPO& record) const;
    void Remove(const GoldManPO& record) const;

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

  private:
    // Applies change to the stored list at the first record of uid and saves; logged when there is none.
    template <typename Change>
    void ChangeStored(const std::string& uid, const char* what, Change change) const;
};
