/*
 * Computes gold on demand instead of by a timer: a record holds the credited amount and the moment
 * it was credited up to, and what came after is elapsed seconds times the rate. CalculateGold only
 * reads, UpdateGold stores its result, and ClaimGold pays out what is stored, so gold produced
 * since the last UpdateGold is not part of a claim.
 */
#include "map/model/goldmachine/GoldMachineModel.h"

#include "core/TextParse.h"
#include "data/UserDataMgr.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "map/config/LocalData_WorldMap.h"
#include "map/model/buildings/BuildingDB.h"

void GoldMachineModel::StartGoldMachine(const std::string& buildingUID) const {
    // Add updates an existing record, so without this check a second start would reset the
    // machine's LastDate and Amount.
    if (db.Exist(buildingUID)) return;
    db.Add(GoldMachinePO{buildingUID, engine::Clock::Now(), 0});
}

float GoldMachineModel::Rate(const std::string& buildingUID) {
    auto building = BuildingDB().Get(buildingUID);
    if (!building) {
        engine::Log::Errorf("Gold machine {}: the building is not saved",
                            engine::JsonExcerpt(buildingUID, 40));
        return 0;
    }
    const auto id = ParseInt32(buildingUID);
    // The uid doubles as the numeric building id of the level table; a uid that is not a number
    // ends in the same log and rate 0 as a missing level row.
    auto row = id ? LocalData_WorldMap::Instance().GetBuildingLvConfig(*id, building->CurLevel) : nullptr;
    if (!row) {
        engine::Log::Errorf("Gold machine {}: no level row for level {}",
                            engine::JsonExcerpt(buildingUID, 40), building->CurLevel);
        return 0;
    }
    return row->Produce;
}

int GoldMachineModel::CalculateGold(const std::string& buildingUID, const engine::DateTime& time) const {
    auto record = db.Get(buildingUID);
    if (!record) return 0;
    const double seconds = (time - record->LastDate).TotalSeconds();
    // A clock set back credits nothing rather than taking gold away.
    if (seconds <= 0) return 0;
    // The product is cut, not rounded: 3.5 seconds at a rate of 2.5 make 8.75 and credit 8.
    return static_cast<int>(seconds * static_cast<double>(Rate(buildingUID)));
}

void GoldMachineModel::UpdateGold(const std::string& buildingUID, const engine::DateTime& time) const {
    auto record = db.Get(buildingUID);
    if (!record) {
        engine::Log::Error("增加金币的金币工厂不存在" + buildingUID);
        return;
    }
    // CalculateGold reads the stored record again and measures from its LastDate, so db.Update has
    // to come last; stored earlier, the new LastDate would leave an interval of zero.
    record->Amount += CalculateGold(buildingUID, time);
    record->LastDate = time;
    db.Update(*record);
}

engine::DateTime GoldMachineModel::GetLastTime(const std::string& buildingUID) const {
    auto record = db.Get(buildingUID);
    return record ? record->LastDate : engine::DateTime{};
}

int GoldMachineModel::GetAmount(const std::string& buildingUID) const {
    auto record = db.Get(buildingUID);
    return record ? record->Amount : 0;
}

int GoldMachineModel::ClaimGold(const std::string& buildingUID) const {
    auto record = db.Get(buildingUID);
    if (!record) return 0;
    const int amount = record->Amount;
    UserDataMgr::AddGold(amount);
    // LastDate stays as it is, so gold produced since the last credit still counts at the next
    // UpdateGold.
    record->Amount = 0;
    db.Update(*record);
    return amount;
}

int GoldMachineModel::GetAllBuildingGold() const {
    int sum = 0;
    // Without a readable list the sum is 0. Each rate is cut before it is added, so rates of 1.5
    // and 2.5 give 3, not 4.
    for (const GoldMachinePO& record : db.GetAll().value_or(std::vector<GoldMachinePO>{}))
        sum += static_cast<int>(Rate(record.BuildingUID));
    return sum;
}
