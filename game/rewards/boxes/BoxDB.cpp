#include "rewards/boxes/BoxDB.h"

#include <algorithm>

#include "data/io/SaveHelper.h"
#include "engine/core/Log.h"

namespace {

template <typename List>
auto FindRecord(List& list, const std::string& uid) {
    return std::find_if(list.begin(), list.end(), [&](const BoxPO& po) { return po.UID == uid; });
}

}  // namespace

std::optional<std::vector<BoxPO>> BoxDB::Load() const {
    return SaveHelper<std::vector<BoxPO>>().LoadFromJsonFile2(DBPath);
}

bool BoxDB::Save(const std::vector<BoxPO>& list) const {
    return SaveHelper<std::vector<BoxPO>>().SaveToJsonFile2(list, DBPath);
}

std::optional<BoxPO> BoxDB::Get(const std::string& uid) const {
    auto list = Load();
    if (!list) return std::nullopt;
    auto it = FindRecord(*list, uid);
    if (it == list->end()) return std::nullopt;
    return *it;
}

void BoxDB::Add(const BoxPO& record) const {
    if (Exist(record.UID)) {
        Update(record);
        return;
    }
    auto list = Load().value_or(std::vector<BoxPO>{});
    list.push_back(record);
    Save(list);
}

void BoxDB::Update(const BoxPO& record) const {
    auto list = Load().value_or(std::vector<BoxPO>{});
    auto it = FindRecord(list, record.UID);
    if (it == list.end()) {
        engine::Log::Errorf("{}: no record {} to update", DBPath, engine::JsonExcerpt(record.UID, 40));
        return;
    }
    it->Active = record.Active;
    it->Finished = record.Finished;
    Save(list);
}

void BoxDB::Remove(const BoxPO& record) const {
    auto list = Load().value_or(std::vector<BoxPO>{});
    auto it = FindRecord(list, record.UID);
    if (it == list.end()) {
        engine::Log::Errorf("{}: no record {} to remove", DBPath, engine::JsonExcerpt(record.UID, 40));
        return;
    }
    list.erase(it);
    Save(list);
}
