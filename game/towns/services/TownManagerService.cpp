/*
 * Carries out the player's actions on towns, slots and blocks: it tests the price, lets the
 * stateless services write the change, moves the currency and then raises an event. The order
 * matters, because the event's record is read back from the files and must find the change already
 * there. Building that slot record also settles the store and cooldown without an event of its
 * own. The functions for all slots run the single-slot rule over the saved list and add up the
 * results.
 */
#include "towns/services/TownManagerService.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/TextParse.h"
#include "economy/windows/BuyGoldWindow.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "services/windows/AdsRewardType.h"
#include "towns/model/BlockDAL.h"
#include "towns/model/ResourceDAL.h"
#include "towns/model/SlotDAL.h"
#include "towns/model/TownDAL.h"
#include "towns/services/BlockService.h"
#include "towns/services/SlotService.h"
#include "towns/services/TownFactory.h"
#include "towns/services/TownService.h"
#include "ui/UIMgr.h"

namespace {

// Call it after the last write of a rule. CreateSlotVO itself writes, as it updates the store and
// the cooldown to the current clock.
void RaiseSlot(GameEvent event, const std::string& townID, int slotPos) {
    EventMgr::Tigger(event, TownFactory::CreateSlotVO(townID, slotPos));
}

// Not a pure test: a true result has already opened the window, so callers just return. Gold equal
// to the cost is enough.
bool ShortOfGold(int cost) {
    if (ResourceDAL().GetGold() >= cost) return false;
    BuyGoldWindow::OpenNew();
    return true;
}

}  // namespace

bool TownManagerService::BuildBlock(const std::string& townID, int slotPos, const std::string& blockID) {
    const int cost = BlockDAL().GetBlockBuildCost(blockID);
    if (ShortOfGold(cost)) return false;
    // The service refuses a slot that is not free, so the gold is taken only after it has
    // succeeded.
    if (!SlotService().BuildBlock(townID, slotPos, blockID)) return false;
    ResourceDAL().AddGold(-cost);
    RaiseSlot(GameEvent::BlockBuilded, townID, slotPos);
    return true;
}

bool TownManagerService::UpgradeBlock(const std::string& townID, int slotPos) {
    auto info = SlotDAL().GetBuiltSlotInfo(townID, slotPos);
    if (!info) return false;
    BlockDAL blocks;
    const int level = info->blockLevel;
    // With a top level of 5, a block at level 5 stops here, since 5 is less than 6.
    if (blocks.GetMaxLevel(info->blockID) < level + 1) return false;
    // The cost is looked up by the current level, the cooldown by the one to be reached: going
    // from 2 to 3 reads the cost of level 2 and the cooldown of level 3.
    const int cost = blocks.GetBlockUpgradeCost(info->blockID, level);
    if (ShortOfGold(cost)) return false;
    const int cd = blocks.GetBlockCD(info->blockID, level + 1);
    SlotService slots;
    // A cooldown of -1 means the level is gained at once; other values start a cooldown and leave
    // the level as it is until that ends.
    if (cd == -1) {
        if (!slots.UpgradeBlock(townID, slotPos)) {
            if (UIMgr* ui = UIMgr::Instance()) ui->Tips(LocalText("Maximum"));
            return false;
        }
        ResourceDAL().AddGold(-cost);
        RaiseSlot(GameEvent::BlockUpgrad, townID, slotPos);
        return true;
    }
    // Keeps the player from paying a second time for the level already on its way.
    if (SlotDAL().GetActiveSlotCDData(townID, slotPos)) return false;
    ResourceDAL().AddGold(-cost);
    slots.EnterCD(townID, slotPos, engine::Clock::Now(), static_cast<float>(cd));
    RaiseSlot(GameEvent::EnterCD, townID, slotPos);
    return false;
}

bool TownManagerService::ExitCD(const std::string& townID, int slotPos) {
    if (!SlotService().ExitCD(townID, slotPos)) return false;
    RaiseSlot(GameEvent::ExitCD, townID, slotPos);
    return true;
}

void TownManagerService::MinusCD(const std::string& townID, int slotPos, float time) {
    // The service also returns 0 when no cooldown runs; ExitCD then finds none either and raises
    // no event.
    if (SlotService().MinusCD(townID, slotPos, time) <= 0) {
        ExitCD(townID, slotPos);
        return;
    }
    RaiseSlot(GameEvent::UpdateCD, townID, slotPos);
}

bool TownManagerService::UpdateCD(const std::string& townID, int slotPos, engine::DateTime time) {
    if (!SlotService().UpdateCD(townID, slotPos, time)) return false;
    RaiseSlot(GameEvent::ExitCD, townID, slotPos);
    return true;
}

void TownManagerService::UnlockSlot(const std::string& townID, int slotPos) {
    SlotService().UnlockSlot(townID, slotPos);
    RaiseSlot(GameEvent::SlotUnlocked, townID, slotPos);
}

void TownManagerService::UnlockTown(const std::string& townID) {
    TownService().UnlockTown(townID);
    EventMgr::Tigger(GameEvent::TownUnlocked, TownFactory::CreateTownVO(townID));
}

void TownManagerService::UnlockBlock(const std::string& blockID) {
    BlockDAL blocks;
    if (blocks.IsUnlock(blockID)) return;
    const std::string args = blocks.GetArgs(blockID);
    // The price must be a whole number of 0 or more. A negative one would turn the charge below
    // into a gift: -5 would add 5 diamonds.
    auto price = ParseInt32(args);
    if (!price || *price < 0) {
        engine::Log::Errorf("Towns: block {} has no diamond price (\"{}\")", blockID, args);
        return;
    }
    ResourceDAL wallet;
    if (wallet.GetDiamond() < *price) {
        AdsAddRewardWindow::OpenNew(static_cast<int>(AdsRewardType::Diamonds));
        return;
    }
    wallet.AddDiamond(-*price);
    BlockService().UnlockBlock(blockID);
    // Level 0 makes the record carry the build cost, as the block is unlocked but not yet built.
    EventMgr::Tigger(GameEvent::BlockUnlocked, TownFactory::CreateBlockVO(blockID, 0));
}

int TownManagerService::CalculateStore(const std::string& townID, int slotPos, engine::DateTime time) {
    const int store = SlotService().CalculateStore(townID, slotPos, time);
    if (store > 0) RaiseSlot(GameEvent::StoreGrow, townID, slotPos);
    return store;
}

int TownManagerService::CalculateAllStore(engine::DateTime time) {
    int sum = 0;
    // Walks a list fetched before the loop, while each call writes to the slot's saved data.
    for (const ActiveSlotData& slot : SlotDAL().GetActiveSlotData().value_or(std::vector<ActiveSlotData>{}))
        sum += CalculateStore(slot.townID, slot.slotPos, time);
    return sum;
}

int TownManagerService::ClaimStore(const std::string& townID, int slotPos, float rate) {
    SlotDAL dal;
    auto info = dal.GetBuiltSlotInfo(townID, slotPos);
    // The info was read before the store is set to 0 and still holds the old amount. If that write
    // fails, nothing is granted, so the same gold cannot be claimed twice.
    if (!info || !dal.UpdateSlotInfoDataStore(info->slotInfoID, 0)) return 0;
    // The fraction is dropped: a store of 7 at rate 1.5 gives 10.5 and grants 10.
    const int granted = static_cast<int>(static_cast<float>(info->store) * rate);
    if (granted != 0) ResourceDAL().AddGold(granted);
    if (info->store > 0) RaiseSlot(GameEvent::StoreClaimed, townID, slotPos);
    return granted;
}

int TownManagerService::ClaimAllStore(float rate) {
    int sum = 0;
    for (const ActiveSlotData& slot : SlotDAL().GetActiveSlotData().value_or(std::vector<ActiveSlotData>{}))
        sum += ClaimStore(slot.townID, slot.slotPos, rate);
    return sum;
}

int TownManagerService::GetAllStoreValue() {
    SlotDAL dal;
    int sum = 0;
    for (const ActiveSlotData& slot : dal.GetActiveSlotData().value_or(std::vector<ActiveSlotData>{}))
        sum += dal.GetStore(slot.townID, slot.slotPos);
    return sum;
}

bool TownManagerService::HasEmptySlot() {
    TownDAL towns;
    SlotDAL slots;
    for (const ActiveTownData& town : towns.GetTownData().value_or(std::vector<ActiveTownData>{})) {
        // Positions run from 0 to count - 1, and the first free one ends the search.
        const int count = towns.GetSlotCount(town.townID);
        for (int pos = 0; pos < count; ++pos)
            if (slots.IsSlotValid(town.townID, pos)) return true;
    }
    return false;
}
