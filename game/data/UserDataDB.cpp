/*
 * Treats the save file as one list: an operation loads all rows, finds one by its exact UID,
 * changes the copy in memory and writes the whole list back. Rows handed out are copies, so
 * editing one changes nothing on disk until it goes through Add, an update or Save.
 */
#include "data/UserDataDB.h"

#include <algorithm>

#include "data/io/SaveHelper.h"
#include "engine/core/Log.h"

namespace {

using Rows = std::vector<UserDataPO>;

// Gives the first match, or rows.end(). The iterator points into the caller's vector and must not
// be used after that vector grows.
Rows::iterator FindUid(Rows& rows, const std::string& uid) {
    return std::find_if(rows.begin(), rows.end(), [&](const UserDataPO& row) { return row.UID == uid; });
}

}  // namespace

std::optional<Rows> UserDataDB::Load() const {
    SaveHelper<Rows> helper;
    if (!helper.isExist(fileName)) return std::nullopt;
    return helper.LoadFromJsonFile2(fileName);
}

bool UserDataDB::Save(const Rows& list) const {
    return SaveHelper<Rows>().SaveToJsonFile2(list, fileName);
}

bool UserDataDB::Exist(const std::string& UID) const {
    return Get(UID).has_value();
}

std::optional<UserDataPO> UserDataDB::Get(const std::string& uid) const {
    auto rows = Load();
    if (!rows) return std::nullopt;
    auto it = FindUid(*rows, uid);
    if (it == rows->end()) return std::nullopt;
    return *it;
}

// For a known UID only LastSpecialStageTime and curSpecialStageID are taken over; the other values
// in data, such as LastOnlineBonusTime, are ignored.
void UserDataDB::Add(const UserDataPO& data) const {
    auto rows = Load().value_or(Rows{});
    if (FindUid(rows, data.UID) != rows.end()) {
        UpdateSpecialStageTime(data);
        return;
    }
    rows.push_back(data);
    Save(rows);
}

void UserDataDB::UpdateSpecialStageTime(const UserDataPO& newData) const {
    // A missing file counts as an empty list, so it ends in the warning below and no file is
    // written.
    auto rows = Load().value_or(Rows{});
    auto it = FindUid(rows, newData.UID);
    if (it == rows.end()) {
        engine::Log::Warningf("{}: no row \"{}\" to update", fileName, newData.UID);
        return;
    }
    it->LastSpecialStageTime = newData.LastSpecialStageTime;
    it->curSpecialStageID = newData.curSpecialStageID;
    Save(rows);
}

void UserDataDB::UpdateOnlineBonusTime(const UserDataPO& newData) const {
    auto rows = Load().value_or(Rows{});
    auto it = FindUid(rows, newData.UID);
    if (it == rows.end()) {
        engine::Log::Warningf("{}: no row \"{}\" to update", fileName, newData.UID);
        return;
    }
    it->LastOnlineBonusTime = newData.LastOnlineBonusTime;
    Save(rows);
}

// Only the UID of po matters. Without a matching row the file is not rewritten.
void UserDataDB::Remove(const UserDataPO& po) const {
    auto rows = Load();
    if (!rows) return;
    auto it = FindUid(*rows, po.UID);
    if (it == rows->end()) return;
    rows->erase(it);
    Save(*rows);
}
