/*
 * Only the two values that change are copied; BuildingUID serves as the lookup key.
 */
#include "map/model/goldmachine/GoldMachineDB.h"

void GoldMachineDB::Update(const GoldMachinePO& newData) const {
    ChangeStored(newData.BuildingUID, "update", [&](Records&, auto it) {
        it->Amount = newData.Amount;
        it->LastDate = newData.LastDate;
    });
}
