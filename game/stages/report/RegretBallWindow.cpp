/*
 * Drives the offer's two ways out. Using hands the shot back through the match HUD's own regret
 * handler when a ball is held, and otherwise brings up the selling window. Closing writes the win
 * into the match's result first and only then raises StageWin and shows the report, so both find a
 * three-star result already filled.
 */
#include "stages/report/RegretBallWindow.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "engine/text/Format.h"
#include "hud/panel/GamePanel.h"
#include "match/GameCtl.h"
#include "ui/AudioMgr.h"
#include "ui/UIMgr.h"

namespace {

void ClickSound() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
}

}  // namespace

void RegretBallWindow::Awake() {
    if (btn_use) btn_use->onClick.AddListener(this, &RegretBallWindow::OnBtn_Use);
    if (btn_close) btn_close->onClick.AddListener(this, &RegretBallWindow::OnBtn_Close);
}

void RegretBallWindow::OnEnable() {
    const auto& player = UserDataMgr::PlayerData();
    if (text_count)
        text_count->SetText(
            engine::text::Format(LocalText("have regret ball"), player ? player->RegretBall() : 0));
    if (tips_text) tips_text->SetText(LocalText("use regret ball"));
    if (use_text) use_text->SetText(LocalText("use"));
}

void RegretBallWindow::Open(bool win) {
    isWin = win;
    GameWindowBase::Open();
}

void RegretBallWindow::OnBtn_Use() {
    ClickSound();
    const auto& player = UserDataMgr::PlayerData();
    // Takes a count of 1 or more. At 0, or without player data, this window stays open while the
    // selling window shows.
    if (player && player->RegretBall() >= 1) {
        UIMgr* ui = UIMgr::Instance();
        if (auto* panel = ui ? dynamic_cast<GamePanel*>(ui->GamePanel.Get()) : nullptr)
            panel->OnBtn_RegretBall();
        Close();
        return;
    }
    if (adsAddRegretBallWindow) adsAddRegretBallWindow->Show(true, kFadeTime);
}

void RegretBallWindow::OnBtn_Close() {
    ClickSound();
    Close();
    GameCtl* game = GameCtl::Instance();
    if (!game) return;
    const bool allCombo = game->IsAllCombo();
    // The cast gives null for another result type, which then stays unmarked while the event and
    // the report still follow. The all-combo value is read once, so the result and the event
    // agree.
    if (auto result = std::dynamic_pointer_cast<NormalStarGameResult>(game->GameResult)) {
        result->Complete = true;
        result->AllCombo = allCombo;
    }
    EventMgr::Tigger(GameEvent::StageWin, allCombo);
    if (UIMgr* ui = UIMgr::Instance(); ui && ui->normalStarReportWindow) ui->normalStarReportWindow->Show();
}
