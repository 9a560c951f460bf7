#pragma once
// The golden-cup boxes' store "BoxData.json", a JSON list of BoxPO in the order the boxes were first
// written. Stateless: every operation reads the whole file and every change rewrites it.
#include <optional>
#include <string>
#include <vector>

#include "rewards/boxes/BoxPO.h"

class BoxDB {
  public:
    std::string DBPath = "BoxData.json";

    // nullopt when there is no file.
    std::optional<std::vector<BoxPO>> Load() const;
    std::optional<std::vector<BoxPO>> GetAll() const { return Load(); }
    bool Save(const std::vector<BoxPO>& list) const;

    bool Exist(const std::string& uid) const { return Get(uid).has_value(); }
    // The first record with that UID.
    std::optional<BoxPO> Get(const std::string& uid) const;
    // Updates the record of the same UID, or appends it (to a new list when there is no file).
    void Add(const BoxPO& record) const;
    // Copies Active and Finished onto the first stored record of the same UID; an unknown UID is
    // logged and changes nothing.
    void Update(const BoxPO& record) const;
    void Remove(const BoxPO& record) const;
};
