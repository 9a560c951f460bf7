/*
 * Shows the stored settings and the current stage on enabling, and writes each change to the
 * player record before refreshing the labels from it. Restart and quit go through the match
 * controller and are refused unless it is in the Operate state. Quitting shows the lobby panels
 * first, then clears the stage, and last sends the event that brings back the main scene.
 */
#include "matchui/SetWindow.h"

#include <cmath>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/UserData.h"
#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "engine/ui/graphics/Text.h"
#include "match/GameCtl.h"
#include "script/LuaTools.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsTools.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "ui/AudioMgr.h"
#include "ui/UIMgr.h"

namespace {

void ClickSound() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
}

void Tip(const std::string& text) {
    if (UIMgr* ui = UIMgr::Instance()) ui->Tips(text);
}

// With no controller the answer is true, so a missing match is not reported as the opponent's
// turn.
bool PlayerRound() {
    GameCtl* game = GameCtl::Instance();
    return !game || game->IsPlayerRound();
}

std::string HandText(bool left) {
    return LocalText(left ? "leftHand" : "rightHand");
}

}  // namespace

std::string SetWindow::VolumeText(float volume) {
    return std::to_string(static_cast<int>(volume * 100));
}

void SetWindow::OnEnable() {
    const auto& settings = UserDataMgr::UserData();
    if (settings) {
        // Set without notifying, as the slider's listener would otherwise save the value just
        // read.
        if (slider_bgm) slider_bgm->SetValueWithoutNotify(settings->VolumeBGM);
        if (slider_se) slider_se->SetValueWithoutNotify(settings->VolumeSE);
        ShowHand(settings->OperateType == OperateType::Left);
    }
    RefreshVolumeLabels();

    GameCtl* game = GameCtl::Instance();
    const ::Stage* stage = game ? game->Stage.get() : nullptr;
    if (text_stage) text_stage->SetText("Stage - " + std::to_string(stage ? stage->StageID : 0));
    if (go_Reset) {
        // A stage is found only through a controller, so game is not null once stage has passed
        // the test.
        const bool restartable = stage && (stage->Type == StageType::Normal || game->_reporterType == 1);
        go_Reset->SetActive(restartable);
        if (restartable)
            if (auto* label = go_Reset->GetComponentInChildren<engine::ui::Text>())
                label->SetText(LocalText("Restart"));
    }
    // Paired with CloseBanner in OnDisable: the banner is asked for only while the window is
    // enabled.
    if (AdsMgr::HasInstance()) AdsMgr::Instance()->ShowBannerAD(AdsType::None, nullptr);
}

void SetWindow::OnDisable() {
    if (AdsMgr::HasInstance()) AdsMgr::Instance()->CloseBanner();
}

void SetWindow::OnBtn_Clost() {
    ClickSound();
    Hide(true, kHideTime);
}

void SetWindow::OnChange_BGM(float n) {
    // Stored first, because RefreshVolumeLabels reads the volume back from the record.
    UserDataMgr::SetVolumeBGM(n);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->SetVolumeBGM(n);
    RefreshVolumeLabels();
}

void SetWindow::OnChange_SE(float n) {
    UserDataMgr::SetVolumeSE(n);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->SetVolumeSE(n);
    RefreshVolumeLabels();
}

void SetWindow::OnBtn_Switch() {
    ClickSound();
    const auto& settings = UserDataMgr::UserData();
    if (!settings) return;
    const OperateType next =
        settings->OperateType == OperateType::Right ? OperateType::Left : OperateType::Right;
    UserDataMgr::SetUIOperateType(next);
    if (_handChange) {
        // A half turn from the present angle: 0 becomes 180, and 180 becomes 360, which looks like
        // 0. This agrees with the hand's name only because ShowHand set the absolute angle on
        // enabling.
        engine::Transform* hand = _handChange->transform();
        hand->SetLocalRotation(hand->localRotation() * engine::Quaternion::Euler(0, 180, 0));
    }
    if (_handChangeText) _handChangeText->SetText(HandText(next == OperateType::Left));
}

void SetWindow::OnBtn_Reset() {
    ClickSound();
    GameCtl* game = GameCtl::Instance();
    // Tested before Phy is touched, so a refused restart costs nothing.
    if (!game || game->GameState != GameState::Operate) {
        Tip(LocalText("cannot operation"));
        return;
    }
    // With no Phy left the reward window opens and this one stays. With 1 left the restart goes
    // through and leaves 0.
    if (UserDataMgr::GetPhy() <= 0) {
        AdsAddRewardWindow::OpenNew(static_cast<int>(AdsRewardType::Phy));
        return;
    }
    UserDataMgr::AddPhy(-1);
    game->ResetStage(false);
    Hide(true, kHideTime);
}

void SetWindow::OnBtn_Quit() {
    ClickSound();
    GameCtl* game = GameCtl::Instance();
    const ::Stage* stage = game ? game->Stage.get() : nullptr;
    const bool aiStage = stage && stage->Type == StageType::AI;
    // On the opponent's turn the window closes after the tip, while the refusal below leaves it
    // open.
    if (aiStage && !PlayerRound()) {
        Tip("对手正在操作中");
        Hide(true, kHideTime);
        return;
    }
    // A refused quit opens nothing: the state is tested before the challenge panel is shown.
    if (!game || game->GameState != GameState::Operate) {
        Tip("Currently inoperable");
        return;
    }
    if (aiStage) LuaTools::Instance().ShowChallenegPanel();
    LuaTools::Instance().ShowMainPanel();
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBGM(BGM::bgm_lobby);
    // The node is reported while the stage is still loaded, before ClearStage.
    AnalyticsTools::Instance().ExitStage(game->_nodeID);

    // Copied because it is needed after ClearStage, when the raw stage pointer may no longer be
    // valid. No stage counts as Normal, which sends none of the special events.
    const StageType left = stage ? stage->Type : StageType::Normal;
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->MapContainer) ui->MapContainer->gameObject()->SetActive(true);
    if (left == StageType::NormalThreeStar) {
        EventMgr::Tigger(GameEvent::NormalStageWinReturnMap);
    } else if (left == StageType::RewardStage) {
        EventMgr::Tigger(GameEvent::RewardStageWinReturnMap);
    }
    game->ClearStage();
    Hide(true, kHideTime);
    if (ui && ui->GamePanel) ui->GamePanel->Hide(true, kGamePanelHideTime);
    EventMgr::Tigger(GameEvent::ShowMainScene);
    // The shell opens a new constellation window on this event.
    if (left == StageType::Constellation) EventMgr::Tigger(GameEvent::OpenSpecialStagePanel);
}

void SetWindow::RefreshVolumeLabels() {
    // Without a player record the labels keep their last text.
    const auto& settings = UserDataMgr::UserData();
    if (!settings) return;
    if (text_bgm) text_bgm->SetText(VolumeText(settings->VolumeBGM));
    if (text_se) text_se->SetText(VolumeText(settings->VolumeSE));
}

void SetWindow::ShowHand(bool left) {
    if (_handChange)
        _handChange->transform()->SetLocalRotation(engine::Quaternion::Euler(0, left ? 180.0f : 0.0f, 0));
    if (_handChangeText) _handChangeText->SetText(HandText(left));
}
