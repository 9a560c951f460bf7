/*
 * Draws one town's row from a TownVO and redraws it when a TownUnlocked event carries the same
 * townID. Init fills the row and creates its slot views; a click reported by a slot passes through
 * OnOpenBlocksList to onOpenBlocks for the row's owner.
 */
#include "towns/panel/TownSlotCtrl.h"

#include "core/EventMgr.h"
#include "engine/core/Log.h"
#include "towns/panel/BlockSlotCtrl.h"
#include "towns/services/TownFactory.h"

void TownSlotCtrl::Awake() {
    EventMgr::Add(GameEvent::TownUnlocked, this, &TownSlotCtrl::OnTownUnlocked);
}

void TownSlotCtrl::OnDestroy() {
    EventMgr::Remove(GameEvent::TownUnlocked, this, &TownSlotCtrl::OnTownUnlocked);
}

void TownSlotCtrl::Init(const TownVO& vo) {
    UpdateSlot(vo);
    // Meant to run once per row: a second call would put another set of views under _blockContent,
    // while list kept only the new ones.
    list = TownFactory::CreateBlockSlotsComponent(vo.townID, _blockContent.Get());
    for (auto& slot : list)
        if (slot) slot->onSlotClicked.Add(this, &TownSlotCtrl::OnOpenBlocksList);
}

void TownSlotCtrl::UpdateSlot(const TownVO& vo) {
    _townVO = vo;
    if (_txtTownTitle) _txtTownTitle->SetText(vo.townName);
    if (_unlockMask) _unlockMask->SetActive(!vo.isUnlocked);
    if (!vo.isUnlocked && _txtUnlockTip) _txtUnlockTip->SetText(vo.unlockTip);
}

void TownSlotCtrl::OnTownUnlocked(const std::any& payload) {
    const auto* vo = std::any_cast<TownVO>(&payload);
    // Every row hears every unlock, so a payload of another type or town is ignored.
    if (!vo || vo->townID != _townVO.townID) return;
    engine::Log::Info("解锁城市了" + vo->townID + (vo->isUnlocked ? "True" : "False"));
    UpdateSlot(*vo);
}

float TownSlotCtrl::GetProduce() const {
    float sum = 0;
    for (const auto& slot : list)
        if (slot) sum += slot->GetProduce();
    return sum;
}

void TownSlotCtrl::OnOpenBlocksList(SlotVO vo) {
    onOpenBlocks.Invoke(vo);
}
