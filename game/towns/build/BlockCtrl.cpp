/*
 * Shows one block as a row and keeps it current. The block must be set before the town, because
 * the town overload of Init compares built slots with the block ID stored in _vo. A click sends
 * the stored block out through onClicked; a diamond purchase goes to the town service, and the row
 * redraws itself when a BlockUnlocked event brings its own block.
 */
#include "towns/build/BlockCtrl.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "towns/model/SlotDAL.h"
#include "towns/services/TownManagerService.h"
#include "towns/templates/TownArt.h"

void BlockCtrl::Awake() {
    if (_button) _button->onClick.AddListener(this, &BlockCtrl::OnButton);
    EventMgr::Add(GameEvent::BlockUnlocked, this, &BlockCtrl::OnBlockUnlocked);
}

void BlockCtrl::OnDestroy() {
    EventMgr::Remove(GameEvent::BlockUnlocked, this, &BlockCtrl::OnBlockUnlocked);
}

void BlockCtrl::Init(const BlockVO* vo) {
    if (!vo) {
        engine::Log::Error("null blockVO");
        return;
    }
    // Stored before SetLocked runs, since that reads the unlock type and argument from _vo. A null
    // block returned above, leaving the row as it was.
    _vo = *vo;
    SetLocked(!_vo.isUnlocked);
    if (_txtName) _txtName->SetText(_vo.name);
    if (_txtProduce) _txtProduce->SetText(engine::text::FormatFloat(_vo.produce));
    if (_imgBlcok) _imgBlcok->SetSprite(TownArt::BlockSprite(_vo.iconPath, _vo.name));
}

void BlockCtrl::Init(const std::string& townID) {
    auto slots = SlotDAL().GetActiveSlotData();
    if (!slots || !_txtHasBuilded) return;
    bool any = false;
    bool holds = false;
    SlotDAL dal;
    for (const ActiveSlotData& slot : *slots) {
        if (slot.townID != townID) continue;
        any = true;
        // A slot names its block only through its slot info. When that is missing, the slot still
        // counts as built but matches no block.
        if (auto info = dal.GetSlotInfoData(slot.slotInfoID); info && info->blockID == _vo.blockID)
            holds = true;
    }
    if (!any) return;
    _txtHasBuilded->SetText(LocalText(holds ? "Built" : "Can build"));
    _txtHasBuilded->SetColor(holds ? kBuiltColor : kCanBuildColor);
}

void BlockCtrl::SetLocked(bool locked) {
    if (_locked) _locked->SetActive(locked);
    if (_unlocked) _unlocked->SetActive(!locked);
    if (!locked) return;
    // Type 1 is unlocked by a stage; every other value is shown with the diamond price.
    const bool byStage = _vo.unlockType == 1;
    if (_unlockTipStage) _unlockTipStage->SetActive(byStage);
    if (_unlockTipDiamond) _unlockTipDiamond->SetActive(!byStage);
    if (byStage) {
        if (_txtUnlockTips)
            _txtUnlockTips->SetText(engine::text::Format(LocalText("Need pass to unlock"), _vo.unlockArgs));
        return;
    }
    if (_txtUnlockDiamond) _txtUnlockDiamond->SetText(_vo.unlockArgs);
    // A row can be locked more than once, as Init may run again. The flag keeps it to one
    // listener, so that one tap does not ask for two purchases.
    if (_btnDiamondUnlcok && !diamondBound_) {
        _btnDiamondUnlcok->onClick.AddListener(this, &BlockCtrl::OnDiamondUnlock);
        diamondBound_ = true;
    }
}

void BlockCtrl::OnBlockUnlocked(const std::any& payload) {
    // A payload of another type gives null here and is ignored, as is another row's block.
    const auto* vo = std::any_cast<BlockVO>(&payload);
    if (!vo || vo->blockID != _vo.blockID) return;
    BlockVO unlocked = *vo;
    Init(unlocked);
}

void BlockCtrl::OnButton() {
    onClicked.Invoke(_vo);
}

void BlockCtrl::OnDiamondUnlock() {
    // The row is not touched here; it changes when the BlockUnlocked event arrives.
    TownManagerService().UnlockBlock(_vo.blockID);
}
