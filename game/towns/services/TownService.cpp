/*
 * Records a town as unlocked, leaving an already unlocked one untouched.
 */
#include "towns/services/TownService.h"

#include "towns/model/TownDAL.h"

void TownService::UnlockTown(const std::string& townID) {
    TownDAL dal;
    if (!dal.IsUnlock(townID)) dal.AddTownData(townID);
}
