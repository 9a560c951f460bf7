/*
 * Controls the town button on the map: whether it is there at all, and whether its red point calls
 * for attention. Start hides the button until a building has been won, then the return from a win
 * brings it in. The red point is worked out afresh from gold, slots and cooldowns at the start, on
 * gold and cooldown events and on a click, while a town unlock lights it directly.
 */
#include "towns/entry/TownEntryCtrl.h"

#include <algorithm>
#include <limits>

#include "core/EventMgr.h"
#include "engine/tween/TransformTweens.h"
#include "map/model/GameDataModel.h"
#include "towns/model/BlockDAL.h"
#include "towns/model/ResourceDAL.h"
#include "towns/model/SlotDAL.h"
#include "towns/services/TownManagerService.h"
#include "ui/UIMgr.h"

namespace {

// A missing game model or building model counts as nothing won, which keeps the button hidden.
bool AnyBuildingWon() {
    GameDataModel* model = GameDataModel::Instance();
    return model && model->_buildingModel && !model->_buildingModel->GetFinishedNodes(true).empty();
}

}  // namespace

void TownEntryCtrl::Start() {
    if (_button) _button->onClick.AddListener(this, &TownEntryCtrl::OnClick);
    UpdateRedPoint();
    EventMgr::Add(GameEvent::TownUnlocked, this, &TownEntryCtrl::OnTownUnlocked);
    EventMgr::Add(GameEvent::PO_AddGold, this, &TownEntryCtrl::OnRedPointUpdate);
    EventMgr::Add(GameEvent::ExitCD, this, &TownEntryCtrl::OnRedPointUpdate);
    EventMgr::Add(GameEvent::EnterCD, this, &TownEntryCtrl::OnRedPointUpdate);
    if (AnyBuildingWon()) return;
    // The listeners are tied to Start and OnDestroy, not to enabling, because the hidden button
    // must still hear the event that brings it back.
    gameObject()->SetActive(false);
    EventMgr::Add(GameEvent::KickWinReturnMap, this, &TownEntryCtrl::OnKickWinReturnMap);
}

void TownEntryCtrl::OnDestroy() {
    EventMgr::Remove(GameEvent::TownUnlocked, this, &TownEntryCtrl::OnTownUnlocked);
    EventMgr::Remove(GameEvent::PO_AddGold, this, &TownEntryCtrl::OnRedPointUpdate);
    EventMgr::Remove(GameEvent::ExitCD, this, &TownEntryCtrl::OnRedPointUpdate);
    EventMgr::Remove(GameEvent::EnterCD, this, &TownEntryCtrl::OnRedPointUpdate);
    EventMgr::Remove(GameEvent::KickWinReturnMap, this, &TownEntryCtrl::OnKickWinReturnMap);
}

bool TownEntryCtrl::NeedRedPoint() {
    // Either reason is enough: a free slot and the gold to build, or the gold for an upgrade and a
    // slot that is not cooling down.
    return HasEmptySlotAndEnoughGold() || (HasEnoughGoldToUpgrade() && ExistNoCD());
}

bool TownEntryCtrl::HasEmptySlotAndEnoughGold() {
    // Gold of exactly kBuildGold does not count; it takes more.
    return TownManagerService().HasEmptySlot() && ResourceDAL().GetGold() > kBuildGold;
}

bool TownEntryCtrl::HasEnoughGoldToUpgrade() {
    auto infos = SlotDAL().GetSlotInfoData();
    if (!infos) return false;
    BlockDAL blocks;
    // The largest value stands for "no upgrade found". It remains when there are no slots or all
    // blocks are at their top level, and the answer is then false whatever the gold. With upgrades
    // at 300 and 120, gold of 120 is enough.
    int64_t cheapest = std::numeric_limits<int64_t>::max();
    for (const SlotInfoData& info : *infos) {
        // A block at its top level has no upgrade to pay for.
        if (info.blockLevel >= blocks.GetMaxLevel(info.blockID)) continue;
        cheapest = std::min<int64_t>(cheapest, blocks.GetBlockUpgradeCost(info.blockID, info.blockLevel));
    }
    return cheapest != std::numeric_limits<int64_t>::max() && ResourceDAL().GetGold() >= cheapest;
}

// A built slot with no cooldown record is ready, and one such slot settles it. With nothing built
// the answer is false.
bool TownEntryCtrl::ExistNoCD() {
    SlotDAL slots;
    auto built = slots.GetActiveSlotData();
    if (!built) return false;
    for (const ActiveSlotData& slot : *built)
        if (!slots.GetActiveSlotCDData(slot.townID, slot.slotPos)) return true;
    return false;
}

void TownEntryCtrl::SetActive() {
    gameObject()->SetActive(true);
    // Set to zero before the tween, so the button grows from nothing; OutBack carries it slightly
    // past full size before it settles.
    transform()->SetLocalScale(engine::Vector3::zero);
    engine::TweenScale(transform(), 1.0f, kPopTime)->SetEase(engine::Ease::OutBack);
}

void TownEntryCtrl::OnTownUnlocked(const std::any&) {
    // Lit without checking gold or slots; the next update may put it out again.
    if (_redPoint) _redPoint->SetActive(true);
}

void TownEntryCtrl::OnRedPointUpdate(const std::any&) {
    UpdateRedPoint();
}

void TownEntryCtrl::OnKickWinReturnMap(const std::any&) {
    // Removed on first use, so later wins do not replay the entrance.
    EventMgr::Remove(GameEvent::KickWinReturnMap, this, &TownEntryCtrl::OnKickWinReturnMap);
    SetActive();
}

void TownEntryCtrl::OnClick() {
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->TownsCtrl) ui->TownsCtrl->gameObject()->SetActive(true);
    // Runs even when the town screen could not be opened, and replaces a light left by a town
    // unlock with the computed state.
    UpdateRedPoint();
}

void TownEntryCtrl::UpdateRedPoint() {
    if (_redPoint) _redPoint->SetActive(NeedRedPoint());
}
