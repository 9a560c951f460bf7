#include "rewards/model/GoldManDB.h"

#include <algorithm>

#include "data/io/SaveHelper.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

const std::string kCupRecord = "1";
const std::string kGrantedRecord = "granted";

template <typename List>
auto FindRecord(List& list, const std::string& uid) {
    return std::find_if(list.begin(), list.end(), [&](const GoldManPO& po) { return po.UID == uid; });
}

}  // namespace

std::optional<std::vector<GoldManPO>> GoldManDB::Load() const {
    return SaveHelper<std::vector<GoldManPO>>().LoadFromJsonFile2(DBPath);
}

bool GoldManDB::Save(const std::vector<GoldManPO>& list) const {
    return SaveHelper<std::vector<GoldManPO>>().SaveToJsonFile2(list, DBPath);
}

std::optional<GoldManPO> GoldManDB::Get(const std::string& uid) const {
    auto list = Load();
    if (!list) return std::nullopt;
    auto it = FindRecord(*list, uid);
    if (it == list->end()) return std::nullopt;
    return *it;
}

void GoldManDB::Add(const GoldManPO& record) const {
    if (Exist(record)) {
        Update(record);
        return;
    }
    auto list = Load().value_or(std::vector<GoldManPO>{});
    list.push_back(record);
    Save(list);
}

void GoldManDB::Update(const GoldManPO& record) const {
    ChangeStored(record.UID, "update",
                 [&](std::vector<GoldManPO>& list, auto it) { it->count = record.count; });
}

void GoldManDB::Remove(const GoldManPO& record) const {
    ChangeStored(record.UID, "remove", [](std::vector<GoldManPO>& list, auto it) { list.erase(it); });
}

template <typename Change>
void GoldManDB::ChangeStored(const std::string& uid, const char* what, Change change) const {
    auto list = Load().value_or(std::vector<GoldManPO>{});
    auto it = FindRecord(list, uid);
    if (it == list.end()) {
        engine::Log::Errorf("{}: no record {} to {}", DBPath, engine::JsonExcerpt(uid, 40), what);
        return;
    }
    change(list, it);
    Save(list);
}

int GoldManDB::GetGoldManCount() const {
    auto record = Get(kCupRecord);
    return record ? record->count : 0;
}

void GoldManDB::AddOneGoldMan() const {
    auto record = Get(kCupRecord);
    Add(GoldManPO{kCupRecord, record ? record->count + 1 : 1});
}

void GoldManDB::OweGoldMen(int count) const {
    if (count <= 0) return;
    auto granted = Get(kGrantedRecord);
    const int id = std::max(engine::PlayerPrefs::GetInt(OwedIdKey), granted ? granted->count : 0) + 1;
    engine::PlayerPrefs::SetInt(OwedIdKey, id);
    engine::PlayerPrefs::SetInt(OwedKey, engine::PlayerPrefs::GetInt(OwedKey) + count);
    engine::PlayerPrefs::Save();
}

void GoldManDB::SettleOwedGoldMen() const {
    const int id = engine::PlayerPrefs::GetInt(OwedIdKey);
    const int owed = engine::PlayerPrefs::GetInt(OwedKey);
    auto list = Load().value_or(std::vector<GoldManPO>{});
    auto granted = FindRecord(list, kGrantedRecord);
    if (id > (granted == list.end() ? 0 : granted->count)) {
        if (granted == list.end()) {
            list.push_back({kGrantedRecord, id});
        } else {
            granted->count = id;
        }
        auto cups = FindRecord(list, kCupRecord);
        if (cups == list.end())
            list.push_back({kCupRecord, owed});
        else
            cups->count += owed;
        // Until the cups are on disk the preferences keep what is owed.
        if (!Save(list)) return;
    }
    if (owed != 0) {
        engine::PlayerPrefs::SetInt(OwedKey, 0);
        engine::PlayerPrefs::Save();
    }
}
