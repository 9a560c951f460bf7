/*
 * Carries a stake from choice to payout. Tapping a StakeItemSlot opens the amount dialog, whose
 * slider writes straight into the slot's Count; confirming flies the slot to the place of the
 * current bet, and cancelling puts the old amount back. IDW_OperateFrame holds the placed slot,
 * which is the one record of what is staked: IDW_WinFrame reads its item and amount when a throw
 * is won. The stake must therefore stay placed until the result has been shown.
 */
#include "rewards/dice/ItemDiceFrames.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/Tools.h"
#include "data/config/GameItemConfig.h"
#include "data/config/LocalData_Item.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "map/MapAds.h"
#include "map/MapTools.h"
#include "rewards/dice/ItemDiceWindow.h"
#include "script/Knapsack.h"
#include "ui/ItemArt.h"

namespace {

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// Moves the object under parent, keeping where it stands, and slides it to the parent's middle.
void FlyTo(engine::Transform* t, engine::Transform* parent, engine::Vector2 to, float time) {
    if (!t || !parent) return;
    // The second argument keeps the place on screen, so the tween starts where the object is seen
    // and not with a jump. The target is measured in the new parent: zero for a bet's place,
    // OldPos on the way back. An object without a rect is only moved to the new parent.
    t->SetParent(parent, true);
    if (auto* rect = engine::ui::RectOf(t->gameObject())) engine::TweenAnchorPos(rect, to, time);
}

// Zero gives an empty text, so an item with nothing staked shows no number.
std::string CountText(int64_t count) {
    return count > 0 ? Tools::Convert_Gold(count) : std::string();
}

}  // namespace

// ---- StakeItemSlot ----

void StakeItemSlot::Awake() {
    // The home place is noted before any flight; DeleteFlySlot relies on both values to bring the
    // slot back.
    if (auto* rect = engine::ui::RectOf(gameObject())) OldPos = rect->anchoredPosition();
    OldParent = transform()->parent();
    if (btn) btn->onClick.AddListener(this, &StakeItemSlot::OnBtn);
    if (go_clear) go_clear->onClick.AddListener(this, &StakeItemSlot::OnBtn_Clear);
}

int64_t StakeItemSlot::Owned() const {
    return Knapsack::Instance().GetPropNum(GameItemType::Other, ItemID);
}

void StakeItemSlot::Init(int itemID, int64_t count) {
    ItemID = itemID;
    Count = count;
    UpdateUI();
}

void StakeItemSlot::UpdateUI() {
    // An unknown item still gets its label, with an empty name in it.
    auto config = LocalData_Item::Instance().GetGameItemConfig(ItemID);
    if (text_itemName)
        text_itemName->SetText(
            engine::text::Format(LocalText("bottom pour"), config ? LocalText(config->Name) : ""));
    if (img_icon) ItemArt::Show(img_icon.Get(), ItemID);
    if (text_count) text_count->SetText(CountText(Count));
}

void StakeItemSlot::SetCount(int64_t count) {
    Count = count;
    if (text_count) text_count->SetText(CountText(count));
    const int64_t owned = Owned();
    // Holding none gives a share of 0 and avoids a division by zero. Staking 25 of 50 gives 0.5.
    UpdateObject(owned > 0 ? static_cast<float>(count) / static_cast<float>(owned) : 0.0f);
}

// The share is cut down to whole tenths: 0.45 shows 4 copies, anything below 0.1 shows none and a
// full stake shows 10. The old copies go first, even when no new ones can be made.
void StakeItemSlot::UpdateObject(float share) {
    ClearIconClone();
    if (!iconPrefab || !iconSlotContainer) return;
    const int copies = static_cast<int>(share * 10);
    for (int i = 0; i < copies; ++i) {
        engine::GameObject* go = engine::Instantiate(iconPrefab.Get(), iconSlotContainer.Get());
        go->SetActive(true);
        if (auto* image = go->GetComponent<engine::ui::Image>()) ItemArt::Show(image, ItemID);
        iconCloneList.emplace_back(go);
    }
    // The slider can call this many times in a row, so the layout is redone at once. For the same
    // reason ClearIconClone destroys immediately: copies still waiting for removal would take up
    // room in this pass.
    if (auto* rect = iconSlotContainer->GetComponent<engine::ui::RectTransform>())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void StakeItemSlot::ClearIconClone() {
    for (auto& clone : iconCloneList)
        if (clone) engine::DestroyImmediate(clone.Get());
    iconCloneList.clear();
}

// Does more than show or hide the button: switching it off also sets the stake to zero, which
// removes the small copies. Call it with false only when the stake is withdrawn.
void StakeItemSlot::SetClearButtonState(bool on) {
    if (go_clear) SetShown(go_clear->gameObject(), on);
    if (on) {
        if (click_text) click_text->SetText(LocalText("Click bottom pour"));
    } else {
        SetCount(0);
    }
}

// Moves rectItem, while FlyTo moves the slot's own transform.
void StakeItemSlot::Up() {
    if (auto* rect = rectItem ? engine::ui::RectOf(rectItem->gameObject()) : nullptr)
        rect->SetAnchoredPosition(kRaised);
}

void StakeItemSlot::Down() {
    if (auto* rect = rectItem ? engine::ui::RectOf(rectItem->gameObject()) : nullptr)
        rect->SetAnchoredPosition(engine::Vector2::zero);
}

// A tap on a slot that is already placed comes here too and reopens the dialog with its present
// amount. The slot is marked before the dialog opens, which lowers the one chosen earlier.
void StakeItemSlot::OnBtn() {
    MapTools::ClickSound();
    if (Owned() <= 0) {
        MapTools::Tip("count not enough");
        return;
    }
    if (selectItemFrame) selectItemFrame->SetSelectSlot(this);
    if (itemDiceWindow && itemDiceWindow->selectCountModal) itemDiceWindow->selectCountModal->Show(this);
}

// The slot is taken off the bet frame before the item frame opens, because that frame's OnEnable
// sets the slots in its list back to zero. DeleteFlySlot leaves Count alone;
// SetClearButtonState(false) clears it.
void StakeItemSlot::OnBtn_Clear() {
    MapTools::ClickSound();
    if (operateFrame) operateFrame->DeleteFlySlot();
    if (selectItemFrame) selectItemFrame->Show(true, WindowBase::kFadeTime);
    SetClearButtonState(false);
    Down();
}

// ---- IDW_OperateFrame ----

void IDW_OperateFrame::Awake() {
    if (toggleList.size() != 3) return;
    toggleList[0]->onValueChanged.AddListener(this, &IDW_OperateFrame::OnToggle_Min);
    toggleList[1]->onValueChanged.AddListener(this, &IDW_OperateFrame::OnToggle_Max);
    toggleList[2]->onValueChanged.AddListener(this, &IDW_OperateFrame::OnToggle_Leopard);
}

void IDW_OperateFrame::OnToggle_Min(bool isOn) {
    OnToggle(::StakeType::Min, isOn);
}
void IDW_OperateFrame::OnToggle_Max(bool isOn) {
    OnToggle(::StakeType::Max, isOn);
}
void IDW_OperateFrame::OnToggle_Leopard(bool isOn) {
    OnToggle(::StakeType::Leopard, isOn);
}

// The bet is the index into the places. A negative value turns into a huge index, so the one
// comparison covers both ends. With no place the result is null and FlyTo leaves the slot where it
// is.
engine::Transform* IDW_OperateFrame::FlyPos() const {
    const size_t i = static_cast<size_t>(StakeType);
    return i < flyPosList.size() ? flyPosList[i].Get() : nullptr;
}

void IDW_OperateFrame::OnToggle(::StakeType type, bool isOn) {
    if (!isOn) return;
    // Must be set before FlyPos is called, which reads it.
    StakeType = type;
    if (toggleGroup) toggleGroup->allowSwitchOff = false;
    // A stake already placed follows the new bet and keeps its amount; with none placed the player
    // is offered the items.
    if (StakeItemSlot) {
        FlyTo(StakeItemSlot->transform(), FlyPos(), engine::Vector2::zero, kMoveTime);
    } else if (itemDiceWindow && itemDiceWindow->selectItemFrame) {
        itemDiceWindow->selectItemFrame->Show(true, kFadeTime);
    }
}

void IDW_OperateFrame::CreateFlySlot(::StakeItemSlot* slot) {
    if (!slot) return;
    // A slot is placed only while none is held. Changing the amount of the placed stake ends in
    // the other branch, which redraws its number and copies and does not fly it again.
    if (!StakeItemSlot) {
        FlyTo(slot->transform(), FlyPos(), engine::Vector2::zero, kFlyTime);
        StakeItemSlot = slot;
    } else {
        slot->SetCount(slot->Count);
    }
    SetShown(go_start.Get(), true);
}

// Puts the slot back under its first parent and hides the start object, as there is no stake to
// throw for. Does nothing when none is placed, so callers need not check.
void IDW_OperateFrame::DeleteFlySlot() {
    if (!StakeItemSlot) return;
    FlyTo(StakeItemSlot->transform(), StakeItemSlot->OldParent.Get(), StakeItemSlot->OldPos, kFlyTime);
    StakeItemSlot = nullptr;
    SetShown(go_start.Get(), false);
}

// ---- IDW_SelectItemFrame ----

void IDW_SelectItemFrame::OnEnable() {
    for (size_t i = 0; i < slotList.size() && i < 4; ++i)
        if (slotList[i]) slotList[i]->Init(kItems[i], 0);
}

void IDW_SelectItemFrame::Show(bool isFade, float fadeTime, std::function<void()> call) {
    // A frame that is active but still partly transparent, as during a fade, goes on to the base
    // Show. When this returns early, call is not run.
    if (gameObject()->activeSelf() && (!cg || cg->alpha() >= 1)) return;
    WindowBase::Show(isFade, fadeTime, std::move(call));
}

// Lowers every slot before raising the new one, so at most one in the list stands out. Null lowers
// them all and clears the choice.
void IDW_SelectItemFrame::SetSelectSlot(StakeItemSlot* slot) {
    for (auto& s : slotList)
        if (s) s->Down();
    SelectSlot = slot;
    if (slot) slot->Up();
}

// ---- IDW_SelectCountModal ----

void IDW_SelectCountModal::Awake() {
    if (btnMin) btnMin->onClick.AddListener(this, &IDW_SelectCountModal::OnBtn_Min);
    if (btnMax) btnMax->onClick.AddListener(this, &IDW_SelectCountModal::OnBtn_Max);
    if (btnConfirm) btnConfirm->onClick.AddListener(this, &IDW_SelectCountModal::OnBtn_Confirm);
    if (btnCancel) btnCancel->onClick.AddListener(this, &IDW_SelectCountModal::OnBtn_Cancel);
    if (slider) slider->onValueChanged.AddListener(this, &IDW_SelectCountModal::OnSliderChange);
}

// Null only drops the target and opens nothing. The amount is remembered first because moving the
// slider changes the slot itself.
void IDW_SelectCountModal::Show(StakeItemSlot* target) {
    slot = target;
    if (!target) return;
    oldCount = target->Count;
    WindowBase::Show(true, kFadeTime);
    if (max_text) max_text->SetText(LocalText("MAX"));
    if (min_text) min_text->SetText(LocalText("MIN"));
    if (yes_text) yes_text->SetText(LocalText("OK"));
    if (quit_text) quit_text->SetText(LocalText("Quit"));
    // The stake is removed as a 32-bit count: the slider stops there.
    const int64_t owned = std::min<int64_t>(target->Owned(), std::numeric_limits<int32_t>::max());
    if (slider) {
        slider->SetMinValue(0);
        slider->SetMaxValue(static_cast<float>(owned));
        // Puts the handle on the present stake without running OnSliderChange.
        slider->SetValueWithoutNotify(static_cast<float>(target->Count));
    }
    if (text_count) text_count->SetText(std::to_string(target->Count));
}

// Fractions are cut off: 3.7 stakes 3. The slot changes while the handle moves, so its copies
// follow at once and OnBtn_Cancel has something to undo.
void IDW_SelectCountModal::OnSliderChange(float value) {
    const int64_t count = static_cast<int64_t>(value);
    if (text_count) text_count->SetText(std::to_string(count));
    if (slot) slot->SetCount(count);
}

// Setting the value through the slider runs OnSliderChange, which updates the text and the slot.
void IDW_SelectCountModal::OnBtn_Min() {
    if (slider) slider->SetValue(0);
}

void IDW_SelectCountModal::OnBtn_Max() {
    if (slider) slider->SetValue(slider->maxValue());
}

void IDW_SelectCountModal::OnBtn_Confirm() {
    MapTools::ClickSound();
    if (slot) {
        slot->Down();
        // Confirming zero withdraws the stake: the slot flies home before the item frame reopens,
        // as in OnBtn_Clear. A positive amount places the slot or refreshes it, then hides the
        // item frame so that the bet is in view.
        if (slot->Count <= 0) {
            if (operateFrame) operateFrame->DeleteFlySlot();
            if (selectItemFrame) selectItemFrame->Show(true, kFadeTime);
            slot->SetClearButtonState(false);
        } else {
            if (operateFrame) operateFrame->CreateFlySlot(slot.Get());
            if (selectItemFrame) selectItemFrame->Hide(true, kFadeTime);
            slot->SetClearButtonState(true);
        }
    }
    Hide(true, kFadeTime);
}

void IDW_SelectCountModal::OnBtn_Cancel() {
    MapTools::ClickSound();
    if (slot) {
        // If 5 was staked and the slider stood at 8, the slot goes back to 5. Where it is placed
        // doesn't change.
        slot->SetCount(oldCount);
        slot->Down();
    }
    Hide(true, kFadeTime);
}

// ---- IDW_WinFrame ----

void IDW_WinFrame::OnEnable() {
    StakeItemSlot* stake = operateFrame ? operateFrame->StakeItemSlot.Get() : nullptr;
    if (!stake) return;
    float rate = 1;
    if (resultStakeType == ::StakeType::Min || resultStakeType == ::StakeType::Max) rate = minMaxRate;
    if (resultStakeType == ::StakeType::Leopard) rate = leopardRate;
    // The product is cut to a whole number: 25 on a triple at rate 20 pays 500.
    const int64_t payout = static_cast<int64_t>(static_cast<float>(stake->Count) * rate);
    if (img_icon) ItemArt::Show(img_icon.Get(), stake->ItemID);
    if (text_count) text_count->SetText(Tools::Convert_Gold(payout));
    Knapsack::Instance().AddPropToBag(GameItemType::Other, stake->ItemID, payout);
    // Sent after the bag has changed, so displays that reread it get the new amount.
    EventMgr::Tigger(GameEvent::ReflashGoldAndDiamond);
}

// ---- IDW_ResultModal ----

void IDW_ResultModal::Awake() {
    if (btnAgain) btnAgain->onClick.AddListener(this, &IDW_ResultModal::OnBtn_Again);
    if (btnClose) btnClose->onClick.AddListener(this, &IDW_ResultModal::OnBtn_Close);
}

// The banner is up just while this dialog is enabled; OnDisable takes it down.
void IDW_ResultModal::OnEnable() {
    MapAds::ShowBanner();
}

void IDW_ResultModal::OnDisable() {
    MapAds::CloseBanner();
}

void IDW_ResultModal::Show(const std::vector<int>& faces, bool isWin, ::StakeType result) {
    if (close_text) close_text->SetText(LocalText("Click to close"));
    if (againBtn_text) againBtn_text->SetText(LocalText("Again"));
    if (closeBtn_text) closeBtn_text->SetText(LocalText("Quit"));
    engine::Log::Info("结果=" + DiceRules::Name(result));
    // Stops at the shorter list, so images beyond the given faces keep what they showed.
    for (size_t i = 0; i < imgList.size() && i < faces.size(); ++i)
        if (imgList[i]) imgList[i]->SetFace(faces[i]);
    if (imgDesc) imgDesc->SetText(LocalText("dice " + DiceRules::Name(result)));
    WindowBase::Show(true, kFadeTime);
    if (isWin && winFrame) {
        // The rate follows the bet placed; the result is used only when the bet frame can't be
        // reached. It has to be set before Show, as the win frame pays in OnEnable.
        winFrame->resultStakeType =
            itemDiceWindow && itemDiceWindow->operateFrame ? itemDiceWindow->operateFrame->StakeType : result;
        winFrame->Show();
    } else if (failFrame) {
        failFrame->Show();
    }
    // The position in the list is the result's number, so one object stays on; a result without a
    // matching position hides them all.
    for (size_t i = 0; i < resultSpriteList.size(); ++i)
        SetShown(resultSpriteList[i].Get(), static_cast<int>(i) == static_cast<int>(result));
}

void IDW_ResultModal::OnBtn_Again() {
    if (itemDiceWindow) itemDiceWindow->Again();
}

void IDW_ResultModal::OnBtn_Close() {
    if (!itemDiceWindow) return;
    itemDiceWindow->Close();
    itemDiceWindow->OnCall();
}
