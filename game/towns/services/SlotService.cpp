/*
 * Applies the rules of building, upgrading, cooldowns and gold stores to the saved slot data. A
 * cooldown stands for an upgrade in progress: EnterCD records it, MinusCD shortens it, and
 * UpdateCD or ExitCD ends it by raising the level through UpgradeBlock. CalculateStore adds the
 * gold grown since the last saved time. The methods take the time from the caller and look the
 * slot up again on each call.
 */
#include "towns/services/SlotService.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "towns/model/BlockDAL.h"
#include "towns/model/SlotDAL.h"

bool SlotService::BuildBlock(const std::string& townID, int slotPos, const std::string& blockID) {
    SlotDAL dal;
    if (!dal.IsSlotValid(townID, slotPos)) return false;
    // The building's info is added first, because the active slot entry refers to it by the id
    // returned here. A new building starts at level 1.
    std::string infoID = dal.AddSlotInfoData(blockID, 1);
    dal.AddActiveSlotData(townID, slotPos, infoID);
    return true;
}

bool SlotService::UpgradeBlock(const std::string& townID, int slotPos) {
    SlotDAL dal;
    if (!dal.GetActiveSlotData(townID, slotPos)) return false;
    auto info = dal.GetBuiltSlotInfo(townID, slotPos);
    // With a maximum level of 5, level 4 becomes 5 and level 5 is refused.
    if (!info || info->blockLevel >= BlockDAL().GetMaxLevel(info->blockID)) return false;
    return dal.UpdateSlotInfoDataBlockLevel(info->slotInfoID, info->blockLevel + 1);
}

void SlotService::EnterCD(const std::string& townID, int slotPos, engine::DateTime time, float duration) {
    SlotDAL dal;
    // A cooldown already running is kept, so a second call neither restarts nor lengthens it.
    if (!dal.GetActiveSlotCDData(townID, slotPos)) dal.AddActiveSlotCDData(townID, slotPos, time, duration);
}

// Ends the cooldown at once, however much time is left; UpdateCD is the one that checks the time.
bool SlotService::ExitCD(const std::string& townID, int slotPos) {
    SlotDAL dal;
    if (!dal.GetActiveSlotCDData(townID, slotPos)) return false;
    UpgradeBlock(townID, slotPos);
    dal.RemoveActiveSlotCDData(townID, slotPos);
    return true;
}

float SlotService::MinusCD(const std::string& townID, int slotPos, float time) {
    SlotDAL dal;
    auto cd = dal.GetActiveSlotCDData(townID, slotPos);
    if (!cd) return 0;
    // The start time stays and only the duration shrinks: 60 less 20 gives 40. The result may be
    // zero or negative; the cooldown is not ended here but by a later UpdateCD or ExitCD.
    const float duration = cd->duration - time;
    dal.UpdateActiveSlotCDData(townID, slotPos, duration);
    return duration;
}

bool SlotService::UpdateCD(const std::string& townID, int slotPos, engine::DateTime time) {
    SlotDAL dal;
    auto cd = dal.GetActiveSlotCDData(townID, slotPos);
    if (!cd) return false;
    auto info = dal.GetBuiltSlotInfo(townID, slotPos);
    if (!info) return false;
    // A level without its cooldown row still ends by the stored duration: it was paid for.
    if (BlockDAL().GetBlockCD(info->blockID, info->blockLevel + 1) == -1)
        engine::Log::Error("没有找到配置的CD时间 town:" + townID + "/ slot: " + std::to_string(slotPos));
    // Elapsed time equal to the duration counts as finished.
    if ((time - cd->lastTime).TotalSeconds() < cd->duration) return false;
    UpgradeBlock(townID, slotPos);
    dal.RemoveActiveSlotCDData(townID, slotPos);
    return true;
}

void SlotService::UnlockSlot(const std::string& townID, int slotPos) {
    SlotDAL dal;
    if (!dal.GetUnlockedSlotData(townID, slotPos)) dal.AddUnlockedSlotData(townID, slotPos);
}

int SlotService::CalculateStore(const std::string& townID, int slotPos, engine::DateTime time) {
    SlotDAL dal;
    if (!dal.GetActiveSlotData(townID, slotPos)) return 0;
    auto info = dal.GetBuiltSlotInfo(townID, slotPos);
    if (!info) return 0;
    const double seconds = (time - info->lastTime).TotalSeconds();
    // Returns before anything is saved, so a short span stays uncounted until a later call. This
    // also catches a time earlier than the saved one.
    if (seconds <= kMinStoreSeconds) return 0;
    const float produce = BlockDAL().GetBlockProduce(info->blockID, info->blockLevel);
    // The store holds at most kStoreSeconds of production, in whole gold. The lower bound 0 also
    // keeps full valid as the upper limit of the clamp below.
    const double full = std::clamp(std::trunc(static_cast<double>(produce * kStoreSeconds)), 0.0,
                                   static_cast<double>(std::numeric_limits<int32_t>::max()));
    const double grown =
        std::trunc(static_cast<double>(info->store) + seconds * static_cast<double>(produce));
    // Clamped as a double before the cast, since a value outside the range of int could not be
    // converted. A store of 10 with 0.5 per second over 5 seconds grows to 12.5 and is saved as
    // 12, if full allows it.
    const int store = static_cast<int>(std::clamp(grown, 0.0, full));
    // Store and time are saved together, so the same seconds are not counted twice.
    dal.UpdateSlotInfoDataStoreAndLastTime(info->slotInfoID, store, time);
    return store;
}
