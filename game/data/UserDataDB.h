#pragma once
// The UserDataPO rows of one save file ("UserData.json"), keyed by their UID text. Every operation
// reads the file again; nothing is cached. Writes use embedded type names.
#include <optional>
#include <string>
#include <vector>

#include "data/UserDataPO.h"

class UserDataDB {
  public:
    explicit UserDataDB(std::string fileName) : fileName(std::move(fileName)) {}

    // nullopt when the file does not exist (or could not be read; it is then moved aside).
    std::optional<std::vector<UserDataPO>> Load() const;
    std::optional<std::vector<UserDataPO>> GetAll() const { return Load(); }
    bool Save(const std::vector<UserDataPO>& list) const;

    bool Exist(const UserDataPO& data) const { return Exist(data.UID); }
    bool Exist(const std::string& UID) const;
    std::optional<UserDataPO> Get(const UserDataPO& po) const { return Get(po.UID); }
    std::optional<UserDataPO> Get(const std::string& uid) const;

    // Updates the special-stage values of an existing row with the same UID, else appends data.
    void Add(const UserDataPO& data) const;
    // Copy into the first row with the same UID and save. A UID that no row has is logged and
    // changes nothing.
    void UpdateSpecialStageTime(const UserDataPO& newData) const;
    void UpdateOnlineBonusTime(const UserDataPO& newData) const;
    void Remove(const UserDataPO& po) const;

  private:
    std::string fileName;
};
