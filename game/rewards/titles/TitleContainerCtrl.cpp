/*
 * Shows the player's title progress and lets the next title be claimed. A TitleVO record drives
 * the whole page: it is built by TitleFactory on start and on re-enabling, or arrives with the
 * TitleUpdate event, and UpdateTilte and UpdateReward redraw from it. A claim does not redraw
 * directly; TitleService stores it and raises the event, which comes back to OnTitleUpdate.
 */
#include "rewards/titles/TitleContainerCtrl.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "map/popups/MapItemFactory.h"
#include "rewards/titles/TitleFactory.h"
#include "rewards/titles/TitleRewardWindowCtrl.h"
#include "rewards/titles/TitleService.h"
#include "services/AnalyticsSDK.h"
#include "ui/ItemArt.h"
#include "ui/SpriteAtlas.h"

namespace {

void ShowTitleImage(engine::ui::Image* image, const std::string& path) {
    if (!image) return;
    image->SetSprite(LoadSpriteIfPresent(path));
    ItemArt::ShowTitle(image, path);
}

void ClearChildren(engine::Transform* root) {
    // Goes backwards because a child destroyed at once leaves the list, which would shift the ones
    // after it.
    for (int i = root->childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(root->GetChild(i)->gameObject());
}

void SetCaption(const engine::Ref<engine::ui::Text>& text, const std::string& key) {
    if (text) text->SetText(LocalText(key));
}

}  // namespace

void TitleContainerCtrl::Start() {
    // Makes sure the table of claimed titles exists before the record below is read from it.
    TitleService().Start();
    vo = TitleFactory::CreateCurTitleVO();
    UpdateTilte(*vo);
    UpdateReward(*vo);
    started = true;
}

void TitleContainerCtrl::OnEnable() {
    if (_btnClaim) _btnClaim->onClick.AddListener(this, &TitleContainerCtrl::OnClaim);
    EventMgr::Add(GameEvent::TitleUpdate, this, &TitleContainerCtrl::OnTitleUpdate);
    // The first enabling comes before Start, when the table may not exist yet, so that first
    // drawing is left to Start.
    if (!started) return;
    vo = TitleFactory::CreateCurTitleVO();
    UpdateTilte(*vo);
    UpdateReward(*vo);
}

void TitleContainerCtrl::OnDisable() {
    // Undoes OnEnable; otherwise hiding and showing the page would make one tap claim twice.
    if (_btnClaim) _btnClaim->onClick.RemoveListener(this, &TitleContainerCtrl::OnClaim);
    EventMgr::Remove(GameEvent::TitleUpdate, this, &TitleContainerCtrl::OnTitleUpdate);
}

void TitleContainerCtrl::UpdateTilte(const TitleVO& title) {
    SetCaption(_txtPreCaption, "175");
    SetCaption(_txtCurCaption, "176");
    SetCaption(_txtConditionCaption, "Condition");
    SetCaption(_txtRewardCaption, "Reward");
    SetCaption(_txtClaim, "level up");
    SetCaption(_txtRewardWindowCaption, "181");
    ShowTitleImage(_imgPreTitle.Get(), title.PreTitleName);
    // An empty next title means the highest one is held.
    const bool hasTarget = !title.CurTitleName.empty();
    if (_imgCurTitle) {
        _imgCurTitle->gameObject()->SetActive(hasTarget);
        if (hasTarget) ShowTitleImage(_imgCurTitle.Get(), title.CurTitleName);
    }
    if (_conditionRoot) ClearChildren(_conditionRoot.Get());
    if (_txtCondition) _txtCondition->gameObject()->SetActive(!hasTarget);
    if (!hasTarget) {
        if (_txtCondition) _txtCondition->SetText(LocalText("Nothing"));
    } else if (_conditionRoot && title.ConditionNames && title.ConditionProcess && title.ConditionLimit) {
        // The three lists are filled together, one entry per condition row, so the size of one
        // serves for all.
        for (size_t i = 0; i < title.ConditionNames->size(); ++i)
            TitleFactory::CreateTitleConditon((*title.ConditionNames)[i], (*title.ConditionProcess)[i],
                                              (*title.ConditionLimit)[i], _conditionRoot.Get());
    }
    if (_btnClaim) _btnClaim->SetInteractable(title.Complete);
}

void TitleContainerCtrl::UpdateReward(const TitleVO& title) {
    if (!_rewardRoot) return;
    ClearChildren(_rewardRoot.Get());
    if (!title.BonusList || !title.BonusAmount) return;
    // Stops at the shorter list, so an item without an amount is left out.
    for (size_t i = 0; i < title.BonusList->size() && i < title.BonusAmount->size(); ++i)
        MapItemFactory::CreateBonusItemCtrl(std::to_string((*title.BonusList)[i]), (*title.BonusAmount)[i],
                                            _rewardRoot.Get());
}

void TitleContainerCtrl::OnClaim() {
    TitleService service;
    // Worked out from the stored claims rather than from vo, so the claim follows the saved state.
    const int target = service.NextTitle(service.PreTitleID());
    service.Claim(target);
    if (AnalyticsSDK* analytics = AnalyticsSDK::Instance())
        analytics->OnEvent("TitleUpgrade", std::to_string(target));
}

void TitleContainerCtrl::OnTitleUpdate(const std::any& argument) {
    // The pointer form gives null for an argument of another type instead of throwing.
    const auto* title = std::any_cast<TitleVO>(&argument);
    if (!title) return;
    vo = *title;
    UpdateTilte(*title);
    UpdateReward(*title);
    if (!_rewardWindow) return;
    _rewardWindow->gameObject()->SetActive(true);
    // The title just taken, with the reward lines the record carries.
    _rewardWindow->SetTitle(title->PreTitleName);
    _rewardWindow->ShowRewards(*title);
}
