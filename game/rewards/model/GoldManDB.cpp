#include "rewards/model/GoldManDB.h"

#include <algorithm>

#include "data/io/SaveHelper.h"
#include "engine/core/Log.h"

namespace {

const std::string kCupRecord = "1";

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
