/*
 * Shows a duel's outcome and leads the player out of it. setReport comes first: it drives the
 * animation, colours the stars, reports the outcome and picks the one button to show. Both exit
 * buttons then go through Leave, which settles the match, hides the game panel, raises
 * ShowMainScene and closes the window.
 */
#include "ai/windows/AIReporter.h"

#include <string>

#include "ai/duel/AIFrame.h"
#include "core/EventMgr.h"
#include "engine/core/Log.h"
#include "match/GameCtl.h"
#include "script/LuaTools.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsTools.h"
#include "services/NetWorkMgr.h"
#include "services/windows/AdsWindowTools.h"
#include "ui/AudioMgr.h"
#include "ui/PanelBase.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"

namespace {

// Without a match controller the id is empty, and the analytics events still go out with it.
std::string NodeID() {
    GameCtl* game = GameCtl::Instance();
    return game ? game->_nodeID : std::string();
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Needs a saved account id; without one the points are logged as not added and nothing is queued
// for later. A failed request is likewise only logged.
void AddWinPoints() {
    const std::optional<std::string> uid = NetWorkMgr::SavedAccountId();
    if (!uid) {
        engine::Log::Error("AIReporter: no backend account; the win's points are not added");
        return;
    }
    NetWorkMgr::Instance().AddPoint(*uid, AIReporter::kWinPoints, {}, [] {
        engine::Log::Error("AIReporter: the backend did not add the win's points");
    });
}

}  // namespace

void AIReporter::OnDisable() {
    if (AdsMgr::HasInstance()) AdsMgr::Instance()->CloseBanner();
}

// Call it once per duel, since each call with kWin sends the events and asks for the 1500 points
// again. A value other than 3 or 0 still reaches the animator and the stars but changes no button.
void AIReporter::setReport(int reportIndex) {
    AnalyticsTools& analytics = AnalyticsTools::Instance();
    const std::string node = NodeID();
    if (animator) animator->SetInteger("Result", reportIndex);
    if (AIFrame* referee = AIFrame::Instance()) {
        const auto met = referee->GetPlayerStar();
        // Stops at the shorter list: with three images and two results, the third image keeps its
        // colour.
        for (size_t i = 0; i < stars.size() && i < met.size(); ++i)
            if (stars[i]) stars[i]->SetColor(met[i] ? UITheme::Gold : UITheme::Grey);
    }
    if (reportIndex == kWin) {
        analytics.OnEventWithDistinct("n_levelfirststar3", node);
        analytics.OnEvent("n_levelstar3", node);
        analytics.OnEvent("n_aisuccess", node);
        AddWinPoints();
        SetShown(Quit_Btn, true);
        SetShown(Next_Btn, false);
    } else if (reportIndex == kLoss) {
        analytics.OnEvent("n_ailose", node);
        analytics.OnEventWithDistinct("n_levelfirststar0", node);
        analytics.OnEvent("n_levelstar0", node);
        SetShown(Quit_Btn, false);
        SetShown(Next_Btn, true);
    }
}

void AIReporter::Leave() {
    if (GameCtl* game = GameCtl::Instance()) {
        // The result is handed over before ClearStage, while the stage is still there.
        game->GameResultCall();
        game->ClearStage();
    }
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->GamePanel) ui->GamePanel->Hide(true, PanelBase::kFadeTime);
    EventMgr::Tigger(GameEvent::ShowMainScene);
    Close();
}

void AIReporter::OnBtn_Next() {
    AdsWindowTools::ClickSound();
    Leave();
}

void AIReporter::OnBtn_Quit() {
    AdsWindowTools::ClickSound();
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBGM(BGM::bgm_lobby);
    Leave();
    // Runs after Leave, so the panel is asked for once ShowMainScene was raised and this window
    // closed.
    LuaTools::Instance().ShowChallenegPanel();
}

void AIReporter::OnBtn_Restart() {
    AdsWindowTools::ClickSound();
}
