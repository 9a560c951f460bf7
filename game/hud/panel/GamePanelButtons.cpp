// The buttons of the match panel: the aids and the menus.
#include <string>

#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "core/Tools.h"
#include "core/TransFormExtension.h"
#include "core/WholeDefine.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Cue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "hud/HudLinks.h"
#include "hud/effects/SpecialEffectsDisplayer.h"
#include "hud/panel/GamePanel.h"
#include "match/GameCtl.h"
#include "match/GameEventManager.h"
#include "match/events/views/BagRwardInfoWindow.h"
#include "script/LuaTools.h"
#include "services/AnalyticsTools.h"
#include "services/AttributionMgr.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "services/windows/AdsRewardType.h"
#include "services/windows/AdsWindowTools.h"
#include "table/touch/TargetClick.h"
#include "ui/UIMgr.h"

using AdsWindowTools::ClickSound;
using AdsWindowTools::Tip;

namespace {

GameCtl* Match() {
    return GameCtl::Instance();
}

// The gate for most aids. True implies that a match controller exists, which is why handlers that
// pass it use Match() without a null check.
bool Operating() {
    GameCtl* game = Match();
    return game && game->GameState == GameState::Operate;
}

PlayerData* Player() {
    return UserDataMgr::PlayerData().get();
}

std::string NodeID() {
    GameCtl* game = Match();
    return game ? game->_nodeID : std::string();
}

// The displayer is looked up on the controller's own object on each call; null without a
// controller or without that component.
SpecialEffectsDisplayer* Effects() {
    GameCtl* game = Match();
    return game ? game->GetComponent<SpecialEffectsDisplayer>() : nullptr;
}

void Attribution(AttributionEvent event, bool withType) {
    AttributionMgr* attribution = AttributionMgr::Instance();
    GameCtl* game = Match();
    // Without a stage there is no checkpoint id to report, so the event is dropped.
    if (!attribution || !game || !game->Stage) return;
    std::vector<AttributionParameter> parameters{
        {AttributionKey::CheckpointID, std::to_string(game->Stage->StageID)}};
    // The type is added only on request: regret-ball events carry it, free-ball events carry the
    // id alone.
    if (withType) parameters.emplace_back(AttributionKey::CheckpointType, StageTypeName(game->Stage->Type));
    attribution->AddEvent(event, parameters);
}

// A pre-placed window of the shell, or the line saying which would open (its owner is not built).
void ShowWindow(const engine::Ref<WindowBase>& window, const char* what) {
    if (window) {
        // An empty reference reaches the log line below, and the callers pass one when there is no
        // UI root.
        window->Show(true, WindowBase::kFadeTime);
    } else {
        engine::Log::Infof("The match panel would open {}: it is not built yet", what);
    }
}

}  // namespace

void GamePanel::OnBtn_RegretBall() {
    ClickSound();
    if (!Operating()) return;
    GameCtl* game = Match();
    // The payload built below is the index of the last bout, size minus one: 3 bouts give 2. An
    // empty list would give -1, so it is turned away first.
    if (game->BoutList.empty()) {
        Tip("can't use regret ball");
        return;
    }
    PlayerData* player = Player();
    // Shared by the free and the paid path, so both announce the same event; only the paid path
    // then takes a ball from the player's stock.
    auto use = [game] {
        EventMgr::Tigger(GameEvent::RegretBall, WholeDefine::RegretBallParameter{
                                                    static_cast<int>(game->BoutList.size()) - 1, false});
        Attribution(AttributionEvent::ActiveUseRegretBall, true);
    };
    // Negative normal-stage progress uses the aid without touching the stock, whatever its count.
    // This test must stay ahead of the stock test, or such a player with none left would get the
    // ad window instead.
    if (player && player->NormalStageProgress < 0) {
        use();
    } else if (!player || player->RegretBall() <= 0) {
        AdsAddRewardWindow::OpenNew(static_cast<int>(AdsRewardType::RegretBall));
    } else {
        use();
        UserDataMgr::AddRegretBall(-1);
        AnalyticsTools::Instance().ButtonRegretBall(NodeID());
    }
    if (SpecialEffectsDisplayer* effects = Effects()) effects->OnRegretBtnClick();
}

void GamePanel::OnBtn_Telescope() {
    ClickSound();
    if (!Operating()) return;
    PlayerData* player = Player();
    // Missing player data is handled like an empty stock: the ad window opens and nothing is
    // spent.
    if (!player || player->Telescope() == 0) {
        AdsAddRewardWindow::OpenNew(static_cast<int>(AdsRewardType::Line));
        return;
    }
    // A non-zero extra length means that a telescope is already at work. Checking before
    // AddTelescope keeps a second tap from spending another one.
    if (!Tools::FloatEquals(LocalData_Cue::Instance().TargetBallExtraLength, 0)) {
        Tip("Already in use");
        return;
    }
    UserDataMgr::AddTelescope(-1);
    // The line is set before the Telescope event goes out, so listeners run after SetTargetLine
    // has been called.
    if (GameEventManager* events = GameEventManager::Instance()) events->SetTargetLine();
    EventMgr::Tigger(GameEvent::Telescope);
    AnalyticsTools::Instance().ButtonTelescope(NodeID());
}

void GamePanel::OnBtn_Power() {
    // Comes before the click sound, so a tap during the AI's turn is silent as well as without
    // effect.
    if (isTurnAIHit) return;
    ClickSound();
    if (!Operating()) return;
    PlayerData* player = Player();
    if (!player) return;
    // Using the prop sets one flag and clears the other, and this test comes first. A second tap
    // therefore shows "OnlyCanUseOnce", not "Already in use".
    if (!player->IsCanUsePowerProp) {
        Tip("OnlyCanUseOnce");
        return;
    }
    if (player->IsUsePowerProp) {
        Tip("Already in use");
        return;
    }
    player->IsUsePowerProp = true;
    GameCtl* game = Match();
    // The effect becomes a child of the cue ball's transform and so moves with it. A missing
    // effect or ball skips only the visual; the prop still counts as used.
    if (auto effect = engine::Resources::Load<engine::GameObject>(kPowerEffect); effect && game->MainBallCtl)
        engine::Instantiate(effect.get(), game->MainBallCtl->transform());
    if (powerIcon) powerIcon->SetColor(engine::Color::grey);
    if (powerNum) powerNum->SetText("0");
    player->IsCanUsePowerProp = false;
}

void GamePanel::OnBtn_FreeBall() {
    ClickSound();
    if (!Operating()) return;
    PlayerData* player = Player();
    // As with the regret ball, negative progress needs no stock. The bool passed to UseFreeBall
    // tells the two cases apart, and the ordinary case requires at least one ball.
    if (player && player->NormalStageProgress < 0) {
        UserDataMgr::UseFreeBall(true);
    } else if (player && player->FreeBall > 0) {
        UserDataMgr::UseFreeBall(false);
    }
    Attribution(AttributionEvent::UseFreeBall, false);
    if (SpecialEffectsDisplayer* effects = Effects()) effects->OnFreeBallBtnClick();
}

void GamePanel::OnBtn_SwitchTargetBall() {
    if (isTurnAIHit) return;
    ClickSound();
    GameCtl* game = Match();
    if (!game) return;
    // Rebuilt on each tap, since balls may have been pocketed since the last one; those already in
    // a bag are left out.
    std::vector<BallCtlBase*> candidates;
    for (BallCtlBase* ball : game->GetTableAllTargetBall())
        if (ball && ball->Ball() && !ball->Ball()->IntoBag) candidates.push_back(ball);
    if (candidates.empty()) return;
    // The stored value is the next index to use and may lie past the end. With three candidates
    // the taps give 0, 1, 2, then the stored 3 falls back to 0. The same check covers a list that
    // has become shorter.
    const int index = switchTargetBallIndex < static_cast<int>(candidates.size()) ? switchTargetBallIndex : 0;
    switchTargetBallIndex = index + 1;
    BallCtlBase* ball = candidates[static_cast<size_t>(index)];
    // The ball's tap target swings the aim to it.
    engine::Transform* click = TransFormExtension::FindDescendent(ball->transform(), "BallClick");
    // A ball without a BallClick descendant, or without the component on it, leaves the aim alone,
    // yet the index has already moved on, so the next tap tries the next ball.
    TargetClick* target = click ? click->GetComponent<TargetClick>() : nullptr;
    DebugTools::Log(DebugLogType::GameCtl, "Target switch: ball " + std::to_string(ball->Ball()->Number) +
                                               (target ? "" : " (no tap target)"));
    if (target) target->Click();
    AnalyticsTools::Instance().ButtonSwitchTargetBall(NodeID());
}

void GamePanel::OnBtn_MainBallTelescope() {
    ClickSound();
    PlayerData* player = Player();
    // A count of 4 still opens the shop page; 5 or more does nothing beyond the click sound.
    if (!Operating() || !player || player->MainBallTelescope > 4) return;
    // The quick shop is reached through a hook that may be unset; calling an empty one would fail,
    // so that case only logs.
    if (HudLinks::showQuickShop) {
        HudLinks::showQuickShop(HudLinks::kCueBallTelescopePage);
    } else {
        engine::Log::Info("The match panel would open the quick shop on its cue-ball telescope page");
    }
}

void GamePanel::OnBtn_Function() {
    ClickSound();
    UIMgr* ui = UIMgr::Instance();
    ShowWindow(ui ? ui->SetWindow : engine::Ref<WindowBase>(), "SetWindow");
}

void GamePanel::OnBtn_Shop() {
    ClickSound();
    UIMgr* ui = UIMgr::Instance();
    ShowWindow(ui ? ui->ShopWindow : engine::Ref<WindowBase>(), "ShopWindow");
}

void GamePanel::OnBtn_Cultivate() {
    ClickSound();
    UIMgr* ui = UIMgr::Instance();
    ShowWindow(ui ? ui->CultivateWindow : engine::Ref<WindowBase>(), "CultivateWindow");
}

void GamePanel::OnBtn_Cue() {
    ClickSound();
    LuaTools::Instance().ShowBagsWindow();
}

void GamePanel::OnBtn_OpenBagRewardInfo() {
    ClickSound();
    UIMgr* ui = UIMgr::Instance();
    // The cast yields null for an unset reference as well as for a window of another type, so both
    // end in the log line, as does a missing UI root.
    if (auto* window = ui ? dynamic_cast<BagRwardInfoWindow*>(ui->bagRwardInfoWindow.Get()) : nullptr) {
        window->Show(BagRwardInfoWindow::OpenType::Frame2);
    } else {
        engine::Log::Info(
            "The match panel would open BagRwardInfoWindow on its prediction page: it is not placed");
    }
}

void GamePanel::OnBtn_Video() {
    ClickSound();
}

void GamePanel::OnSlow_OnClick() {
    if (Slow_Btn) Slow_Btn->SetActive(false);
    // The panel hears this event too, but OnOpenSlowBall ignores false, so the button just hidden
    // stays hidden.
    EventMgr::Tigger(GameEvent::OpenSlowBall, false);
}
