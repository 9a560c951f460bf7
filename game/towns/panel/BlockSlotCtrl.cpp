/*
 * Draws one build slot from a SlotVO and turns its buttons into calls on TownManagerService. New
 * data comes back as town events, and the card takes those that name its own town and position.
 * UpdateSlot is the one way in for a record, reached from Init, OnEnable and TakeOwn. Update runs
 * two timers, one for the store tick and one for the cooldown text, and does nothing until a first
 * record has been set.
 */
#include "towns/panel/BlockSlotCtrl.h"

#include <memory>

#include "core/EventMgr.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "map/popups/MapUIMgr.h"
#include "services/AdsMgr.h"
#include "towns/build/TownPopupArgs.h"
#include "towns/panel/TownEffects.h"
#include "towns/services/TownFactory.h"
#include "towns/services/TownManagerService.h"
#include "towns/templates/TownArt.h"
#include "towns/templates/TownTemplatePaths.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void Write(const engine::Ref<engine::ui::Text>& text, const std::string& content) {
    if (text) text->SetText(content);
}

}  // namespace

std::string BlockSlotCtrl::CDText(float remainCD) {
    // Each unit is cut to a whole number from what the larger ones leave: 3725.8 gives 1 hour,
    // then 125.8 / 60 gives 2 minutes, then 5 seconds, shown as 01:02:05.
    const int hours = static_cast<int>(remainCD / 3600);
    const int minutes = static_cast<int>((remainCD - 3600.0f * hours) / 60);
    const int seconds = static_cast<int>(remainCD - 3600.0f * hours - 60.0f * minutes);
    return engine::text::Format("{0:00}:{1:00}:{2:00}", hours, minutes, seconds);
}

void BlockSlotCtrl::Awake() {
    if (_openBuildListBtn) _openBuildListBtn->onClick.AddListener(this, &BlockSlotCtrl::OnSlotButton);
    if (_btnUpgradeBuild) _btnUpgradeBuild->onClick.AddListener(this, &BlockSlotCtrl::OnUpgradeButton);
    if (_btnADUnlock) _btnADUnlock->onClick.AddListener(this, &BlockSlotCtrl::OnAdUnlockButton);
    if (_btnADUpgrade) _btnADUpgrade->onClick.AddListener(this, &BlockSlotCtrl::OnAdUpgradeButton);
    if (_btnSlotPreview) _btnSlotPreview->onClick.AddListener(this, &BlockSlotCtrl::OnPreviewButton);
    // Subscribed from Awake to OnDestroy and not just while enabled, so a hidden card still takes
    // new records. The four events bound to OnSlotUpdate need only a redraw; the others also start
    // or end an effect.
    EventMgr::Add(GameEvent::BlockBuilded, this, &BlockSlotCtrl::OnBlockBuild);
    EventMgr::Add(GameEvent::BlockUpgrad, this, &BlockSlotCtrl::OnBlockUpgrade);
    EventMgr::Add(GameEvent::SlotUnlocked, this, &BlockSlotCtrl::OnSlotUpdate);
    EventMgr::Add(GameEvent::UpdateCD, this, &BlockSlotCtrl::OnSlotUpdate);
    EventMgr::Add(GameEvent::StoreClaimed, this, &BlockSlotCtrl::OnSlotUpdate);
    EventMgr::Add(GameEvent::StoreGrow, this, &BlockSlotCtrl::OnSlotUpdate);
    EventMgr::Add(GameEvent::EnterCD, this, &BlockSlotCtrl::OnEnterCD);
    EventMgr::Add(GameEvent::ExitCD, this, &BlockSlotCtrl::OnExitCD);
}

void BlockSlotCtrl::OnDestroy() {
    // Must mirror the list in Awake: a handler left behind would still point to the destroyed
    // component.
    EventMgr::Remove(GameEvent::BlockBuilded, this, &BlockSlotCtrl::OnBlockBuild);
    EventMgr::Remove(GameEvent::BlockUpgrad, this, &BlockSlotCtrl::OnBlockUpgrade);
    EventMgr::Remove(GameEvent::SlotUnlocked, this, &BlockSlotCtrl::OnSlotUpdate);
    EventMgr::Remove(GameEvent::UpdateCD, this, &BlockSlotCtrl::OnSlotUpdate);
    EventMgr::Remove(GameEvent::StoreClaimed, this, &BlockSlotCtrl::OnSlotUpdate);
    EventMgr::Remove(GameEvent::StoreGrow, this, &BlockSlotCtrl::OnSlotUpdate);
    EventMgr::Remove(GameEvent::EnterCD, this, &BlockSlotCtrl::OnEnterCD);
    EventMgr::Remove(GameEvent::ExitCD, this, &BlockSlotCtrl::OnExitCD);
}

// Tests the remainder in the last record, not the live _remainTime, which stands still while
// Update does not run. Without a record yet, nothing happens.
void BlockSlotCtrl::OnEnable() {
    // A cooldown that ran out while the panel was away ends with a fresh record.
    if (hasVO && _slotVO.blockVO && _slotVO.remainCD > 0)
        UpdateSlot(TownFactory::CreateSlotVO(_slotVO.townID, _slotVO.slotPos));
}

void BlockSlotCtrl::OnDisable() {
    if (_buidAnim) engine::Destroy(_buidAnim.Get());
}

void BlockSlotCtrl::Init(const SlotVO& vo) {
    _durationTime = kTick;
    // OnEnterCD starts this effect only when a cooldown begins, so a card set up during one has to
    // start it here.
    if (vo.blockVO && vo.remainCD > 0)
        _cdAnim = TownEffects::Play(TownTemplatePaths::BuildingLvUpUI, _animRoot.Get());
    UpdateSlot(vo);
}

void BlockSlotCtrl::UpdateSlot(const SlotVO& vo) {
    // Stored first because UpdateBuilded reads _slotVO. UpdateLocked also sets _empty, so
    // UpdateBuilded has to follow it to hide the empty look on a built slot.
    _slotVO = vo;
    hasVO = true;
    UpdateLocked(!vo.isUnlocked);
    UpdateBuilded(vo.blockVO.has_value());
    UpdateCD(vo);
}

void BlockSlotCtrl::UpdateLocked(bool locked) {
    Show(_locked, locked);
    Show(_empty, !locked);
}

void BlockSlotCtrl::UpdateBuilded(bool built) {
    Show(_builded, built);
    // A locked slot shows its lock alone: it cannot be built on until it is unlocked.
    Show(_empty, !built && _slotVO.isUnlocked);
    if (built) {
        const BlockVO& block = *_slotVO.blockVO;
        Write(_slotTitle, block.name);
        Write(_txtBlockLevel,
              "等级" + std::to_string(_slotVO.slotInfoData ? _slotVO.slotInfoData->blockLevel : 0));
        Write(_txtProduce, engine::text::FormatFloat(block.produce));
        Write(_txtCost, std::to_string(block.cost));
        if (_imgBlock) _imgBlock->SetSprite(TownArt::BlockSprite(block.iconPath, block.name));
        const float store = _slotVO.slotInfoData ? static_cast<float>(_slotVO.slotInfoData->store) : 0.0f;
        UpdateProduce(store, block.produce * kStoreSeconds);
        return;
    }
    Write(_slotTitle, "空地");
    Write(_txtProduce, "0");
    Write(_txtCost, "0");
    Write(_txtStore, "0");
}

void BlockSlotCtrl::UpdateCD(const SlotVO& vo) {
    if (!vo.activeSlotCDData) {
        Show(_upgrade, true);
        Show(_ad, false);
        // A record without a cooldown ends the effect whichever event brought it, and the zero
        // _remainTime below stops the countdown in Update.
        if (_cdAnim) {
            TownEffects::Complete(_cdAnim.Get());
            _cdAnim = nullptr;
        }
        _remainTime = 0;
        return;
    }
    Show(_upgrade, false);
    Show(_ad, true);
    _remainTime = vo.remainCD;
    Write(_txtRemainCD, CDText(vo.remainCD));
}

void BlockSlotCtrl::UpdateProduce(float cur, float max) {
    // A store of 900 against a cap of 3600 sets the slider to 0.25. A block that produces nothing
    // has a cap of 0, which must not be divided by.
    if (_sliderProduce) _sliderProduce->SetValue(max > 0 ? cur / max : 0);
    if (_imgFull) _imgFull->gameObject()->SetActive(max > 0 && engine::Mathf::Approximately(cur, max));
    Write(_txtStore, std::to_string(static_cast<int>(cur)) + "/" + engine::text::FormatFloat(max));
}

float BlockSlotCtrl::GetProduce() const {
    return hasVO && _slotVO.blockVO ? _slotVO.blockVO->produce : 0.0f;
}

void BlockSlotCtrl::Update() {
    if (!hasVO) return;
    const float dt = engine::Time::deltaTime();
    if (_slotVO.blockVO) {
        _durationTime -= dt;
        Write(_txtDuration,
              engine::text::Format("00:{0:00}", static_cast<int>(std::max(_durationTime, 0.0f))));
        // The timer restarts before the delayed call runs, so the next frame does not queue a
        // second one.
        if (_durationTime <= 0) {
            _durationTime = kTick;
            Invoke(&BlockSlotCtrl::CalcStore, 0.1f);
        }
    }
    // At 0 or below this block is skipped, so UpdateCDManually is queued once per countdown; a new
    // record with time left starts it again.
    if (_remainTime > 0) {
        _remainTime -= dt;
        if (_remainTime > 0)
            Write(_txtRemainCD, CDText(_remainTime));
        else
            Invoke(&BlockSlotCtrl::UpdateCDManually, 0.1f);
    }
}

void BlockSlotCtrl::CalcStore() {
    TownManagerService().CalculateStore(_slotVO.townID, _slotVO.slotPos, engine::Clock::Now());
}

void BlockSlotCtrl::UpdateCDManually() {
    TownManagerService().UpdateCD(_slotVO.townID, _slotVO.slotPos, engine::Clock::Now());
}

void BlockSlotCtrl::AnimBuildTrigger() {
    if (_buidAnim) {
        TownEffects::Complete(_buidAnim.Get());
        _buidAnim = nullptr;
    }
}

// The pointer form of any_cast gives null for another payload type, so such an event is ignored
// instead of throwing. The handlers call this first and play effects only when it returns true.
bool BlockSlotCtrl::TakeOwn(const std::any& payload) {
    const auto* vo = std::any_cast<SlotVO>(&payload);
    if (!vo || vo->townID != _slotVO.townID || vo->slotPos != _slotVO.slotPos) return false;
    UpdateSlot(*vo);
    return true;
}

void BlockSlotCtrl::OnSlotUpdate(const std::any& payload) {
    TakeOwn(payload);
}

void BlockSlotCtrl::OnBlockBuild(const std::any& payload) {
    if (!TakeOwn(payload)) return;
    // Kept in _buidAnim so that AnimBuildTrigger can end the effect after 1 second, or OnDisable
    // can destroy it if the card is hidden sooner.
    _buidAnim = TownEffects::Play(TownTemplatePaths::BuildingCompleteEffect, _animRoot.Get());
    Invoke(&BlockSlotCtrl::AnimBuildTrigger, 1.0f);
}

void BlockSlotCtrl::OnEnterCD(const std::any& payload) {
    if (!TakeOwn(payload)) return;
    _cdAnim = TownEffects::Play(TownTemplatePaths::BuildingLvUpUI, _animRoot.Get());
}

void BlockSlotCtrl::OnExitCD(const std::any& payload) {
    if (!TakeOwn(payload)) return;
    // TakeOwn may already have ended the effect through UpdateCD; this covers a record that still
    // carries its cooldown.
    if (_cdAnim) {
        TownEffects::Complete(_cdAnim.Get());
        _cdAnim = nullptr;
    }
}

void BlockSlotCtrl::OnBlockUpgrade(const std::any& payload) {
    if (!TakeOwn(payload)) return;
    if (engine::GameObject* effect = TownEffects::Play(TownTemplatePaths::BuildingLvUpMap, _animRoot.Get()))
        TownEffects::Complete(effect);
}

void BlockSlotCtrl::OnSlotButton() {
    if (!hasVO) return;
    // On a built slot the button claims the store and does not open the build list, even when the
    // store is 0. A locked, unbuilt slot ignores the click.
    if (_slotVO.blockVO) {
        if (_slotVO.slotInfoData && _slotVO.slotInfoData->store > 0)
            TownManagerService().ClaimStore(_slotVO.townID, _slotVO.slotPos, 1);
        return;
    }
    if (_slotVO.isUnlocked) onSlotClicked.Invoke(_slotVO);
}

void BlockSlotCtrl::OnUpgradeButton() {
    if (hasVO && _slotVO.blockVO) TownManagerService().UpgradeBlock(_slotVO.townID, _slotVO.slotPos);
}

void BlockSlotCtrl::OnAdUnlockButton() {
    // Copied to locals so that the ad's callback does not depend on this card, which may be gone
    // or hold another record by the time the ad ends.
    const std::string town = _slotVO.townID;
    const int slot = _slotVO.slotPos;
    AdsMgr::Instance()->Show(AdsType::UnlockSlot,
                             [town, slot] { TownManagerService().UnlockSlot(town, slot); });
}

void BlockSlotCtrl::OnAdUpgradeButton() {
    const std::string town = _slotVO.townID;
    const int slot = _slotVO.slotPos;
    AdsMgr::Instance()->Show(AdsType::EndCD,
                             [town, slot] { TownManagerService().MinusCD(town, slot, kAdShortening); });
}

void BlockSlotCtrl::OnPreviewButton() {
    MapUIMgr* popups = MapUIMgr::Instance();
    if (!popups || !_slotVO.slotInfoData) return;
    // The close callback is passed in before the popup it closes exists, so it shares a holder
    // that is filled once PopupWindowGlobal returns. Its own check covers a call made while the
    // holder is still empty.
    auto popup = std::make_shared<engine::Ref<PopupWindow>>();
    *popup = popups->PopupWindowGlobal(
        std::string(TownTemplatePaths::BuildingView),
        BuildingPreviewInfo{_slotVO.townID, _slotVO.slotPos, _slotVO.slotInfoData->blockID}, {[popup] {
            if (*popup) (*popup)->CloseWindow();
        }});
    _popupWindow = popup->Get();
}
