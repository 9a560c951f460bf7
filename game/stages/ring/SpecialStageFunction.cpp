/*
 * Runs a lucky-ring stage by reacting to match events. Loading finds the ring, a potted target
 * ball activates it, and balls coming to rest in it start the stop effect and a longer pause. A
 * win puts the zone's prize in the bag and opens the reward popup; a failure opens a popup leading
 * either out of the stage or through an ad to a restart. The ring and the current popup are the
 * shared state, and the ways out go through ClosePopup first.
 */
#include "stages/ring/SpecialStageFunction.h"

#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "match/GameCtl.h"
#include "script/Knapsack.h"
#include "services/AdsMgr.h"
#include "services/windows/AdsWindowTools.h"
#include "stages/StageModeHooks.h"
#include "stages/ring/LuckyCtrl.h"
#include "stages/ring/RingCtl.h"
#include "stages/ring/RingModeTools.h"
#include "ui/UIMgr.h"

namespace {

constexpr float kQuitMask = 1.0f;
constexpr float kFadeIn = 0.5f;
constexpr float kFadeOut = 0.2f;

}  // namespace

// These nine subscriptions are mirrored in OnDestroy; an event added here needs its removal there.
void SpecialStageFunction::Awake() {
    EventMgr::Add(GameEvent::StageLoadComplete, this, &SpecialStageFunction::OnStageLoadComplete);
    EventMgr::Add(GameEvent::ClearStage, this, &SpecialStageFunction::OnClearStage);
    EventMgr::Add(GameEvent::SetPowerDire, this, &SpecialStageFunction::OnSetPowerDire);
    EventMgr::Add(GameEvent::TargetBallIntoBag, this, &SpecialStageFunction::OnTargetBallIntoBag);
    EventMgr::Add(GameEvent::AllBallStop, this, &SpecialStageFunction::OnAllBallStop);
    EventMgr::Add(GameEvent::RegretBall, this, &SpecialStageFunction::OnRegretBall);
    EventMgr::Add(GameEvent::SpecialStageWin, this, &SpecialStageFunction::OnSpecialStageWin);
    EventMgr::Add(GameEvent::SpecialStageFailed, this, &SpecialStageFunction::OnSpecialStageFailed);
    EventMgr::Add(GameEvent::QuitSpecialStage, this, &SpecialStageFunction::OnQuitSpecialStage);
}

// Event and handler must match the pair given in Awake, so that no subscription outlasts the
// component.
void SpecialStageFunction::OnDestroy() {
    EventMgr::Remove(GameEvent::StageLoadComplete, this, &SpecialStageFunction::OnStageLoadComplete);
    EventMgr::Remove(GameEvent::ClearStage, this, &SpecialStageFunction::OnClearStage);
    EventMgr::Remove(GameEvent::SetPowerDire, this, &SpecialStageFunction::OnSetPowerDire);
    EventMgr::Remove(GameEvent::TargetBallIntoBag, this, &SpecialStageFunction::OnTargetBallIntoBag);
    EventMgr::Remove(GameEvent::AllBallStop, this, &SpecialStageFunction::OnAllBallStop);
    EventMgr::Remove(GameEvent::RegretBall, this, &SpecialStageFunction::OnRegretBall);
    EventMgr::Remove(GameEvent::SpecialStageWin, this, &SpecialStageFunction::OnSpecialStageWin);
    EventMgr::Remove(GameEvent::SpecialStageFailed, this, &SpecialStageFunction::OnSpecialStageFailed);
    EventMgr::Remove(GameEvent::QuitSpecialStage, this, &SpecialStageFunction::OnQuitSpecialStage);
}

void SpecialStageFunction::OnStageLoadComplete(const std::any&) {
    GameCtl* game = GameCtl::Instance();
    // A load that happens while a video plays is ignored, and RingCtl keeps the value it had.
    if (game && game->VideoPlaying) return;
    RingCtl = RingModeTools::FirstRing();
    if (!RingCtl) engine::Log::Error("The lucky-ring stage has no ring obstacle: every shot fails");
}

void SpecialStageFunction::OnClearStage(const std::any&) {
    RingCtl = nullptr;
}

// Aiming sets the guide line to this mode's own length, sent anew whenever the event comes.
void SpecialStageFunction::OnSetPowerDire(const std::any&) {
    EventMgr::Tigger(GameEvent::ChangeLine, kGuideLine);
}

void SpecialStageFunction::OnTargetBallIntoBag(const std::any&) {
    if (!RingCtl) return;
    // The flag goes on before UpdateState, so the refresh already runs with an active ring. Until
    // a target ball has been potted, a cue ball resting in the ring has no effect in
    // OnAllBallStop.
    RingCtl->RingActive = true;
    RingCtl->UpdateState();
}

void SpecialStageFunction::OnAllBallStop(const std::any&) {
    // Three conditions are needed: a ring, an earlier potted target ball and a stay in the ring.
    // Otherwise PowerEndDelay is left alone and there is no extra pause.
    if (!RingCtl || !RingCtl->RingActive || !RingCtl->IsStaying()) return;
    RingCtl->PlayStop();
    if (GameCtl* game = GameCtl::Instance()) game->PowerEndDelay = kStopDelay;
}

// Taking a shot back also resets the ring.
void SpecialStageFunction::OnRegretBall(const std::any&) {
    if (RingCtl) RingCtl->ResetRing();
}

void SpecialStageFunction::OnSpecialStageWin(const std::any& arg) {
    GameCtl* game = GameCtl::Instance();
    LuckyParamters paramters;
    if (const auto* given = std::any_cast<LuckyParamters>(&arg)) {
        paramters = *given;
    } else {
        // Entered from outside the sequence (the replay prompt, the list): that stage's own prizes.
        paramters = LuckyCtrl::CreateParamters(game && game->Stage ? game->Stage->StageID : 1);
    }
    // The zone doubles as the index into the three prizes, so it must be 0 to 2. Without a ring it
    // becomes -1 and is turned away before the arrays are read.
    const int zone = RingCtl ? RingCtl->Index() : -1;
    if (zone < 0 || zone > 2) {
        engine::Log::Errorf("A lucky-ring win with the cue ball in no zone ({}): no prize", zone);
        return;
    }
    const int item = paramters.bonusID[zone];
    const int amount = paramters.bonusCount[zone];
    // The prize is booked before the popup opens, so receiving it does not depend on the popup
    // being shown or closed.
    Knapsack::Instance().AddPropToBag(GameItemType::Other, item, amount);
    const auto& open = StageModeHooks::Instance().OpenReward;
    // The callback runs later, when this component may be gone; the Ref is tested there instead of
    // trusting a captured this.
    engine::Ref<SpecialStageFunction> self(this);
    PopupWindow::CallBack quit = [self] {
        if (self) self->Quit();
    };
    if (!open) {
        engine::Log::Error("SpecialStageFunction: no reward list to show the prize in");
        return;
    }
    _popupWindow = open(item, amount, std::move(quit));
}

void SpecialStageFunction::OnSpecialStageFailed(const std::any&) {
    const auto& open = StageModeHooks::Instance().PopupWindowGlobal;
    if (!open) {
        engine::Log::Error("SpecialStageFunction: no popup container for the failure popup");
        return;
    }
    engine::Ref<SpecialStageFunction> self(this);
    // The first callback gives up the stage, the second starts the ad. The popup is remembered so
    // that ClosePopup can close it on either path.
    _popupWindow = open(kFailedPopup, {},
                        {[self] {
                             if (self) self->QuitStage();
                         },
                         [self] {
                             if (self) self->WatchAD();
                         }});
}

void SpecialStageFunction::OnQuitSpecialStage(const std::any&) {
    QuitStage();
}

// Clearing the reference makes a second call harmless, which matters because Quit closes the popup
// and then QuitStage does so again.
void SpecialStageFunction::ClosePopup() {
    if (_popupWindow) _popupWindow->CloseWindow();
    _popupWindow = nullptr;
}

// The way out after a win: it raises a mask before the common exit, which giving up does not do.
void SpecialStageFunction::Quit() {
    ClosePopup();
    if (UIMgr* ui = UIMgr::Instance()) ui->CreateMask(kQuitMask);
    QuitStage();
}

void SpecialStageFunction::QuitStage() {
    ClosePopup();
    // Captures nothing and looks the match up again, because it may run during the fade, when this
    // component no longer exists.
    auto leave = [] {
        GameCtl* game = GameCtl::Instance();
        if (!game) return;
        // A stage with no caller (from the list or the replay prompt) has nobody to show the map again.
        if (!game->onResultEvent) RingModeTools::ShowMapAndScene(true);
        // The result is reported while the stage is still loaded; clearing comes after it.
        game->GameResultCall();
        game->ClearStage();
        RingModeTools::HideGamePanel();
    };
    UIMgr* ui = UIMgr::Instance();
    // With no UI there is no fade to wait for, so the stage is left at once.
    if (!ui) {
        leave();
        return;
    }
    ui->FadeInAndFadeOut(kFadeIn, leave, 0, kFadeOut, nullptr);
}

void SpecialStageFunction::WatchAD() {
    engine::Ref<SpecialStageFunction> self(this);
    // The restart hangs on the ad's callback; until that comes, the failure popup stays open.
    AdsMgr::Instance()->Show(AdsType::AddLuckyRing, [self] {
        if (self) self->ResetGame();
    });
}

void SpecialStageFunction::ResetGame() {
    ClosePopup();
    AdsWindowTools::ClickSound();
    if (GameCtl* game = GameCtl::Instance()) game->ResetStage(false);
}
