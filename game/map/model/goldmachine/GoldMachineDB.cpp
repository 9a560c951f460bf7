#include "map/model/goldmachine/GoldMachineDB.h"

#include <algorithm>

#include "data/io/SaveHelper.h"
#include "engine/core/Log.h"

namespace {

template <typename List>
auto FindRecord(List& list, const std::string& uid) {
    return std::find_if(list.begin(), list.end(),
                        [&](const GoldMachinePO& po) { return po.BuildingUID == uid; });
}

}  // namespace

std::optional<std::vector<GoldMachinePO>> GoldMachineDB::Load() const {
    return SaveHelper<std::vector<GoldMachinePO>>().LoadFromJsonFile2(DBPath);
}

bool GoldMachineDB::Save(const std::vector<GoldMachinePO>& list) const {
    return SaveHelper<std::vector<GoldMachinePO>>().SaveToJsonFile2(list, DBPath);
}

std::optional<GoldMachinePO> GoldMachineDB::Get(const std::string& uid) const {
    auto list = Load();
    if (!list) return std::nullopt;
    auto it = FindRecord(*list, uid);
    if (it == list->end()) return std::nullopt;
    return *it;
}

void GoldMachineDB::Add(const GoldMachinePO& record) const {
    if (Exist(record)) {
        Update(record);
        return;
    }
    auto list = Load().value_or(std::vector<GoldMachinePO>{});
    list.push_back(record);
    Save(list);
}

void GoldMachineDB::Update(const GoldMachinePO& newData) const {
    ChangeStored(newData.BuildingUID, "update", [&](std::vector<GoldMachinePO>&, auto it) {
        it->Amount = newData.Amount;
        it->LastDate = newData.LastDate;
    });
}

void GoldMachineDB::Remove(const GoldMachinePO& record) const {
    ChangeStored(record.BuildingUID, "remove",
                 [](std::vector<GoldMachinePO>& list, auto it) { list.erase(it); });
}

template <typename Change>
void GoldMachineDB::ChangeStored(const std::string& uid, const char* what, Change change) const {
    auto list = Load().value_or(std::vector<GoldMachinePO>{});
    auto it = FindRecord(list, uid);
    if (it == list.end()) {
        engine::Log::Errorf("{}: no record {} to {}", DBPath, engine::JsonExcerpt(uid, 40), what);
        return;
    }
    change(list, it);
    Save(list);
}
