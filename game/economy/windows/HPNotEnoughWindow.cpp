/*
 * Carries out the three choices of the out-of-lives window and gives its frames the calls for
 * restarting the stage and rewinding a shot. Match actions go through the links from EconomyLinks,
 * fetched anew for each call, so the window keeps no pointer to the match. A handler that
 * completes its action leaves through HideWindow, which also flags the regret frame as closed.
 */
#include "economy/windows/HPNotEnoughWindow.h"

#include <string>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/WholeDefine.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_User.h"
#include "economy/EconomyLinks.h"
#include "economy/windows/HNEW_ItemEnougnFrame.h"
#include "economy/windows/HNEW_RegretBallFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsTools.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "services/windows/AdsRewardType.h"
#include "services/windows/AdsWindowTools.h"
#include "stages/config/Stage.h"
#include "stages/config/StageInPlay.h"
#include "ui/UIMgr.h"

namespace {

// Null, with the purpose logged, while the links are not installed, so a caller has to test the
// result before using it.
const EconomyMatchLinks* MatchLinks(const char* what) {
    const EconomyMatchLinks& links = EconomyLinks::Match();
    if (links.Installed()) return &links;
    engine::Log::Errorf("HPNotEnoughWindow: {} needs the match controller, which is not there", what);
    return nullptr;
}

}  // namespace

void HPNotEnoughWindow::Awake() {
    if (btn_close) btn_close->onClick.AddListener(this, &HPNotEnoughWindow::OnBtn_Close);
    if (btn_return) btn_return->onClick.AddListener(this, &HPNotEnoughWindow::OnBtn_Return);
    if (btn_ads) btn_ads->onClick.AddListener(this, &HPNotEnoughWindow::OnBtn_Ads);
}

void HPNotEnoughWindow::OnEnable() {
    if (text_ads_hp) text_ads_hp->SetText(engine::text::Format("+ {0}", LocalData_User::AdsAddHP));
    if (quit_text) quit_text->SetText(LocalText("Quit"));
    if (playAgain_text) playAgain_text->SetText(LocalText("Replay"));
    if (itemEnougnFrame) itemEnougnFrame->Hide();
    if (regretBallFrame) regretBallFrame->Show();
}

void HPNotEnoughWindow::OnBtn_Close() {
    AdsWindowTools::ClickSound();
    // Without energy the player gets the energy ad and this window stays open for another try.
    // Past this check at least one energy is left, so taking one cannot go below zero.
    if (UserDataMgr::GetPhy() <= 0) {
        AdsAddRewardWindow::OpenNew(static_cast<int>(AdsRewardType::Phy));
        return;
    }
    UserDataMgr::AddPhy(-1);
    RestartStage();
    HideWindow();
}

void HPNotEnoughWindow::OnBtn_Return() {
    AdsWindowTools::ClickSound();
    // Only this call needs the match controller; the panel still hides and the main scene is still
    // asked for without it.
    if (const EconomyMatchLinks* links = MatchLinks("leaving the match")) links->LeaveStage();
    HideWindow();
    if (UIMgr* ui = UIMgr::Instance(); ui && ui->GamePanel) ui->GamePanel->Hide(true, kGamePanelFadeTime);
    EventMgr::Tigger(GameEvent::ShowMainScene);
}

void HPNotEnoughWindow::OnBtn_Ads() {
    AdsWindowTools::ClickSound();
    engine::Ref<HPNotEnoughWindow> self(this);
    // The ad may finish after the window is gone: the lives are added either way, and the checked
    // reference skips only the hide.
    AdsMgr::Instance()->Show(AdsType::AddHP, [self] {
        const StageInPlayInfo inPlay = StageInPlay::Current();
        AnalyticsTools::Instance().OnEventAdsRevive(inPlay.stage ? std::to_string(inPlay.stage->StageID)
                                                                 : "");
        UserDataMgr::AddHP(LocalData_User::AdsAddHP);
        if (self) self->HideWindow();
    });
}

void HPNotEnoughWindow::HideWindow() {
    if (regretBallFrame) regretBallFrame->isClosed = true;
    Hide(true, kFadeTime);
}

void HPNotEnoughWindow::RestartStage() {
    if (const EconomyMatchLinks* links = MatchLinks("restarting the stage")) links->ResetStage();
}

void HPNotEnoughWindow::RequestRegretBall() {
    const EconomyMatchLinks* links = MatchLinks("the regret ball");
    if (!links) return;
    WholeDefine::RegretBallParameter parameter;
    // One before the current bout count: a count of 3 sends Round 2.
    parameter.Round = links->BoutCount() - 1;
    parameter.Auto = false;
    EventMgr::Tigger(GameEvent::RegretBall, parameter);
}

HPNotEnoughWindow* HPNotEnoughWindow::Holding(const engine::Component& frame) {
    if (auto* window = frame.gameObject()->GetComponentInParent<HPNotEnoughWindow>(true)) return window;
    UIMgr* ui = UIMgr::Instance();
    // Null without a UI root, or when the window it holds is of another type.
    return ui ? dynamic_cast<HPNotEnoughWindow*>(ui->HPNotEnoughWindow.Get()) : nullptr;
}
