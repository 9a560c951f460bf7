/*
 * Copies the two flags alone, so a stored FinishedCount stays as it was.
 */
#include "rewards/boxes/BoxDB.h"

void BoxDB::Update(const BoxPO& record) const {
    ChangeStored(record.UID, "update", [&](Records&, auto it) {
        it->Active = record.Active;
        it->Finished = record.Finished;
    });
}
