/*
 * Offers a regret ball to undo the last shot before a countdown runs out. OnEnable restarts the
 * countdown, Update runs it down and, at zero, takes the same path as the close button. isClosed
 * marks that a choice has been made and stops Update. The stage in play decides what closing
 * means: a normal stage restarts, a special one is quit and has no countdown.
 */
#include "economy/windows/HNEW_RegretBallFrame.h"

#include <string>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "economy/windows/HNEW_ItemEnougnFrame.h"
#include "economy/windows/HPNotEnoughWindow.h"
#include "engine/core/Time.h"
#include "services/AdsMgr.h"
#include "services/AttributionMgr.h"
#include "services/windows/AdsWindowTools.h"
#include "stages/config/Stage.h"
#include "stages/config/StageInPlay.h"

namespace {

const engine::Vector2 kTextsWithoutCountdown{10, -140};
const engine::Vector2 kTextsWithCountdown{10, -75};

// A missing player record counts as progress 0, which the frame treats as the first stage with its
// free ball.
int NormalStageProgress() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->NormalStageProgress : 0;
}

}  // namespace

void HNEW_RegretBallFrame::Awake() {
    if (btn_close) btn_close->onClick.AddListener(this, &HNEW_RegretBallFrame::OnBtn_Close);
    if (btn_regretBall) btn_regretBall->onClick.AddListener(this, &HNEW_RegretBallFrame::OnBtn_RegretBall);
}

void HNEW_RegretBallFrame::OnEnable() {
    isClosed = false;
    if (text_RegretBallItemCount) {
        const auto& player = UserDataMgr::PlayerData();
        text_RegretBallItemCount->SetText(NormalStageProgress() <= 0
                                              ? std::string("Free")
                                              : "= " + std::to_string(player ? player->RegretBall() : 0));
    }
    downCountTime = kCountdown;
}

void HNEW_RegretBallFrame::Update() {
    const ::Stage* stage = StageInPlay::Current().stage;
    if (isClosed || !stage) return;
    // On a phone the game stands still while an ad plays; so does the countdown here.
    if (AdsMgr::HasInstance() && AdsMgr::Instance()->IsRewardADShowing()) return;
    // No time limit here: the countdown text is emptied and the hint moves down.
    if (stage->Type == StageType::Special) {
        if (text_back) text_back->SetAnchoredPosition(kTextsWithoutCountdown);
        if (text_downCount) text_downCount->SetText("");
        return;
    }
    if (text_back) text_back->SetAnchoredPosition(kTextsWithCountdown);
    downCountTime -= engine::Time::deltaTime();
    if (downCountTime <= 0) {
        // Set before the call so the timeout fires once, even if closing leaves the frame active.
        isClosed = true;
        OnBtn_Close();
    }
    // The cast drops the fraction and 1 is added, so 4.3 seconds left shows 5 and 0.2 shows 1.
    // Just past zero, -0.01 still shows 1.
    if (text_downCount) text_downCount->SetText(std::to_string(static_cast<int>(downCountTime) + 1));
}

void HNEW_RegretBallFrame::OnBtn_Close() {
    AdsWindowTools::ClickSound();
    const ::Stage* stage = StageInPlay::Current().stage;
    // Without a stage there is nothing to restart or quit, so the window stays.
    if (!stage) return;
    HPNotEnoughWindow* window = HPNotEnoughWindow::Holding(*this);
    if (stage->Type == StageType::Normal) {
        isClosed = true;
        if (window) window->HideWindow();
        HPNotEnoughWindow::RestartStage();
    } else if (stage->Type == StageType::Special) {
        isClosed = true;
        if (auto* attribution = AttributionMgr::Instance())
            attribution->AddEvent(AttributionEvent::QuitSpecialStage,
                                  {{AttributionKey::CheckpointID, std::to_string(stage->StageID)}});
        if (window) window->HideWindow();
        EventMgr::Tigger(GameEvent::QuitSpecialStage);
    }
}

void HNEW_RegretBallFrame::OnBtn_RegretBall() {
    AdsWindowTools::ClickSound();
    HPNotEnoughWindow* window = HPNotEnoughWindow::Holding(*this);
    // The player's count is left untouched on this path, as nothing is spent.
    if (NormalStageProgress() <= 0) {
        // The first stage: the regret ball is free.
        isClosed = true;
        HPNotEnoughWindow::RequestRegretBall();
        if (window) window->HideWindow();
        return;
    }
    const auto& player = UserDataMgr::PlayerData();
    if (!player || player->RegretBall() <= 0) {
        // The out-of-lives window stays open and the item frame takes this frame's place, offering
        // balls for gold or an ad.
        Hide();
        if (window && window->itemEnougnFrame) window->itemEnougnFrame->Show();
        return;
    }
    // Stops the countdown, so it cannot restart the stage after the player has chosen to go on.
    isClosed = true;
    if (window) window->HideWindow();
    HPNotEnoughWindow::RequestRegretBall();
    UserDataMgr::AddRegretBall(-1);
}
