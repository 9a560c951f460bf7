/*
 * Adds a block to the unlocked ones; a repeated call changes nothing.
 */
#include "towns/services/BlockService.h"

#include "towns/model/BlockDAL.h"

bool BlockService::UnlockBlock(const std::string& blockID) {
    BlockDAL dal;
    if (dal.IsUnlock(blockID)) return false;
    dal.Add(blockID);
    return true;
}
