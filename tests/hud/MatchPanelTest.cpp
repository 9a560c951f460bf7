// The match panel in the headless match: its handlers follow its enabling, it follows the shot
// cycle with its blocks of controls and the power readout, and its aid buttons use, refuse or
// offer the aids.
#include <gtest/gtest.h>

#include <map>

#include "HudMatch.h"
#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Cue.h"
#include "script/LuaTools.h"
#include "shop/windows/ShopWindow.h"
#include "support/LogCapture.h"
#include "table/balls/MainBallCtl.h"
#include "table/cue/CueCtl.h"

namespace {

using hudtest::HudMatch;

// Drives the real match panel through a headless match and reads back what a player would see or
// spend. The tests either raise events on EventMgr or call the panel's button handlers directly,
// then check alphas, labels, toasts, ad popups, event counts and the stored player data. Control
// comes from two shared places: the shot-cycle events, which hide and restore the controls, and
// the UserDataMgr stocks, which decide whether an aid is used or an ad offered. Tests that need
// the aiming phase call Play() first, because the panel is still hidden and touch is off before
// the stage has settled.
class MatchPanelTest : public HudMatch {};

// The events of the panel's 24 handlers (the refresh announcements share one).
const GameEvent kPanelEvents[] = {
    GameEvent::StageLoadComplete,
    GameEvent::PO_AddHP,
    GameEvent::PO_AddRegretBall,
    GameEvent::PO_AddTelescope,
    GameEvent::PO_AddMainBallTelescope,
    GameEvent::PO_AddGold,
    GameEvent::PO_AddDiamonds,
    GameEvent::PO_UpLv_Telescope,
    GameEvent::PO_UpLv_MainBallTelescope,
    GameEvent::Power,
    GameEvent::Start,
    GameEvent::ClearStage,
    GameEvent::RegretBallEnd,
    GameEvent::DragPowSlot,
    GameEvent::DragPowSlotEnd,
    GameEvent::SetIntoBag,
    GameEvent::ShowIntoBagPosition,
    GameEvent::CollisionEdgePosition,
    GameEvent::IsTurnAIHit,
    GameEvent::OpenSlowBall,
    GameEvent::TargetBallIntoBag,
    GameEvent::FirstBallCollisionEdge,
    GameEvent::AIStageLoadOK,
    GameEvent::AIStageTurnPlayer,
};

// Takes a snapshot of how many handlers each panel event has. The counts cover every subscriber,
// not just the panel, so a number alone means little; the test compares whole snapshots with ==
// and reads the panel's share from the difference.
std::map<GameEvent, size_t> HandlerCounts() {
    std::map<GameEvent, size_t> counts;
    for (GameEvent event : kPanelEvents)
        counts[event] = EventMgr::HandlerCount(event);
    return counts;
}

TEST_F(MatchPanelTest, EnablingTwiceLeavesTheHandlersOfOneEnabling) {
    GamePanel& panel = Panel();
    ASSERT_FALSE(panel.gameObject()->activeSelf());
    // The first enabling also wakes the widgets, some of which hear a clear for their lifetime.
    panel.gameObject()->SetActive(true);
    panel.gameObject()->SetActive(false);
    // The baseline is taken after one full on/off cycle, so lifetime handlers added by the waking
    // widgets are already in it. Taken before the first enabling, it would be lower than any later
    // count and the comparison after disabling would fail.
    const auto before = HandlerCounts();
    panel.gameObject()->SetActive(true);
    const auto once = HandlerCounts();
    panel.gameObject()->SetActive(false);
    EXPECT_EQ(HandlerCounts(), before);
    panel.gameObject()->SetActive(true);
    EXPECT_EQ(HandlerCounts(), once);
    // Equal snapshots would also result if an event had no panel handler at all, so each event
    // must show a rise between hidden and shown.
    for (GameEvent event : kPanelEvents)
        EXPECT_GT(once.at(event), before.at(event)) << GameEventName(event);

    // A slow-motion offer heard while hidden is not shown later.
    panel.gameObject()->SetActive(false);
    EventMgr::Tigger(GameEvent::OpenSlowBall, true);
    panel.gameObject()->SetActive(true);
    EXPECT_FALSE(panel.Slow_Btn->activeSelf());
}

TEST_F(MatchPanelTest, ItIsInvisibleWhileTheTableSettlesAndTheShotCycleSwitchesItsControls) {
    // StartStage is used instead of Play(), which would run past the hidden phase. The two waits,
    // 0.5 s and 2.1 s, add up to the same 2.6 s as kSettled, with one look while the panel is
    // hidden and one after it is shown again.
    ASSERT_TRUE(StartStage(StageType::Normal, 9101));
    GamePanel& panel = Panel();
    EXPECT_TRUE(panel.gameObject()->activeSelf());
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(panel.cg->alpha(), 0) << "hidden 0.1 s after it is enabled";
    EXPECT_EQ(Count(GameEvent::StopTouch), 1);
    RunSeconds(2.1);
    EXPECT_FLOAT_EQ(panel.cg->alpha(), 1);
    EXPECT_EQ(Count(GameEvent::StartTouch), 1);

    EventMgr::Tigger(GameEvent::Power);
    EXPECT_FLOAT_EQ(panel.cg_3DHideFrame->alpha(), 0);
    EXPECT_FALSE(panel.cg_3DHideFrame->blocksRaycasts);
    EXPECT_FLOAT_EQ(panel.AIBtn_CG->alpha(), 0);
    EXPECT_FALSE(panel.btn_function->interactable());

    // A value other than 0 is planted so that a reset can be told from an index left alone: it
    // must survive RegretBallEnd and return to 0 on Start.
    panel.switchTargetBallIndex = 2;
    EventMgr::Tigger(GameEvent::RegretBallEnd);
    EXPECT_FLOAT_EQ(panel.cg_3DHideFrame->alpha(), 1);
    EXPECT_EQ(panel.switchTargetBallIndex, 2) << "only a new turn starts the target switch again";
    // The controls are hidden once more, since RegretBallEnd has already restored them and the
    // checks after Start would otherwise pass without Start doing anything.
    EventMgr::Tigger(GameEvent::Power);
    EventMgr::Tigger(GameEvent::Start, false);
    EXPECT_FLOAT_EQ(panel.cg_3DHideFrame->alpha(), 1);
    EXPECT_TRUE(panel.cg_3DHideFrame->blocksRaycasts);
    EXPECT_FLOAT_EQ(panel.AIBtn_CG->alpha(), 1);
    EXPECT_TRUE(panel.btn_function->interactable());
    EXPECT_EQ(panel.switchTargetBallIndex, 0);
}

TEST_F(MatchPanelTest, ThePowerReadoutShowsTheSliderWhileItIsDragged) {
    ASSERT_TRUE(Play());
    GamePanel& panel = Panel();
    EXPECT_FLOAT_EQ(panel.cg_powerValue->alpha(), 0);
    // A whole number is shown without decimals, 57.0 as "57%", while 12.5 keeps its fraction.
    EventMgr::Tigger(GameEvent::DragPowSlot, 57.0f);
    EXPECT_FLOAT_EQ(panel.cg_powerValue->alpha(), 1);
    EXPECT_EQ(panel.text_powerValue->text(), "57%");
    EventMgr::Tigger(GameEvent::DragPowSlot, 12.5f);
    EXPECT_EQ(panel.text_powerValue->text(), "12.5%");
    EventMgr::Tigger(GameEvent::DragPowSlotEnd);
    EXPECT_FLOAT_EQ(panel.cg_powerValue->alpha(), 0);
}

TEST_F(MatchPanelTest, TheStageLabelAndTheBarsFollowTheStageType) {
    ASSERT_TRUE(Play());
    GamePanel& panel = Panel();
    // The label carries the map node's number, 30, and not the stage id, 9101.
    EXPECT_EQ(panel.text_stage->text(), "第30关") << "the node of the stage";
    EXPECT_TRUE(panel.TopFrame->activeSelf());
    EXPECT_TRUE(panel.BottomFrame->activeSelf());
    EXPECT_FALSE(panel.AIFramePanel->activeSelf());
    EXPECT_TRUE(panel.hpFrame->gameObject()->activeSelf());
    EXPECT_FALSE(panel.go_normalFrame->activeSelf());

    // The panel reference is kept across all three stages, so the test relies on the same panel
    // object being shown again after each return to the map.
    Leave();
    ASSERT_TRUE(Play(StageType::AI, 1));
    EXPECT_FALSE(panel.TopFrame->activeSelf());
    EXPECT_FALSE(panel.stageTitle->activeSelf());
    EXPECT_FALSE(panel.BottomFrame->activeSelf());
    EXPECT_TRUE(panel.AIFramePanel->activeSelf());
    EXPECT_FALSE(panel.hpFrame->gameObject()->activeSelf()) << "no lives in a duel";

    Leave();
    ASSERT_TRUE(Play(StageType::RewardStage, 5));
    EXPECT_TRUE(panel.TopFrame->activeSelf());
    EXPECT_FALSE(panel.hpFrame->gameObject()->activeSelf()) << "no lives in a reward stage";
    EXPECT_TRUE(panel.go_normalFrame->activeSelf());
}

TEST_F(MatchPanelTest, TheRegretButtonRefusesTheFirstTurnOffersAnAdWithoutStockAndUsesOne) {
    ASSERT_TRUE(Play());
    GamePanel& panel = Panel();
    panel.OnBtn_RegretBall();
    EXPECT_EQ(Toasts(), std::vector<std::string>{LocalText("can't use regret ball")});
    EXPECT_EQ(Count(GameEvent::RegretBall), 0);

    PushBout(0);
    PushBout(0);
    // Adding the negated count brings the stock to exactly 0 whatever the profile began with. With
    // turn records now present, the empty stock decides what the press does.
    UserDataMgr::AddRegretBall(-UserDataMgr::PlayerData()->RegretBall());
    // The glow on the regret button goes with a press, whatever the press leads to.
    Effects().pos = SpecialEffectsDisplayer::kRegretGlow;
    panel.OnBtn_RegretBall();
    EXPECT_EQ(AdWindows(), std::vector<AdsRewardType>{AdsRewardType::RegretBall});
    EXPECT_EQ(Count(GameEvent::RegretBall), 0);
    EXPECT_EQ(Effects().pos, SpecialEffectsDisplayer::kNoGlow);

    UserDataMgr::AddRegretBall(2);
    panel.OnBtn_RegretBall();
    ASSERT_EQ(Count(GameEvent::RegretBall), 1);
    // The pointer form of any_cast gives null instead of throwing when the payload has another
    // type, so the null check below also catches a wrong payload.
    const WholeDefine::RegretBallParameter* regret = nullptr;
    for (const auto& entry : Timeline())
        if (entry.event == GameEvent::RegretBall)
            regret = std::any_cast<WholeDefine::RegretBallParameter>(&entry.payload);
    ASSERT_NE(regret, nullptr);
    EXPECT_EQ(regret->Round, 1) << "back to the last turn record";
    EXPECT_FALSE(regret->Auto);
    // From an empty stock 2 were added and 1 spent, which leaves 1; the button's label must have
    // followed to "1/99".
    EXPECT_EQ(UserDataMgr::PlayerData()->RegretBall(), 1);
    EXPECT_EQ(panel.regretBallBtnCtl->text_count->text(), "1/99");
}

TEST_F(MatchPanelTest, TheTelescopeButtonOffersAnAdWithoutStockAndRefusesASecondUse) {
    ASSERT_TRUE(Play());
    GamePanel& panel = Panel();
    const int stock = UserDataMgr::PlayerData()->Telescope();
    // The first press must find stock, or it would offer the ad instead of using a telescope.
    ASSERT_GT(stock, 0);
    panel.OnBtn_Telescope();
    EXPECT_EQ(Count(GameEvent::Telescope), 1);
    EXPECT_EQ(UserDataMgr::PlayerData()->Telescope(), stock - 1);

    // While the longer line is on, the button says so and spends nothing.
    LocalData_Cue::Instance().TargetBallExtraLength = 5;
    panel.OnBtn_Telescope();
    EXPECT_EQ(Toasts(), std::vector<std::string>{LocalText("Already in use")});
    EXPECT_EQ(UserDataMgr::PlayerData()->Telescope(), stock - 1);
    // Cleared so that the longer line no longer refuses the press and the empty stock alone
    // decides the next one. The cue data is a shared instance, so the value would otherwise stay
    // set.
    LocalData_Cue::Instance().TargetBallExtraLength = 0;

    UserDataMgr::AddTelescope(-UserDataMgr::PlayerData()->Telescope());
    panel.OnBtn_Telescope();
    EXPECT_EQ(AdWindows(), std::vector<AdsRewardType>{AdsRewardType::Line});
    EXPECT_EQ(Count(GameEvent::Telescope), 1);
}

TEST_F(MatchPanelTest, AidButtonsOutsideTheAimingPhaseOnlyClick) {
    ASSERT_TRUE(Play());
    PushBout(0);
    Game().GameState = GameState::Active;
    GamePanel& panel = Panel();
    const int telescopes = UserDataMgr::PlayerData()->Telescope();
    panel.OnBtn_RegretBall();
    panel.OnBtn_Telescope();
    panel.OnBtn_FreeBall();
    // Counts cannot be negative, so a sum of 0 means that none of the three aids was announced.
    EXPECT_EQ(Count(GameEvent::RegretBall) + Count(GameEvent::Telescope) + Count(GameEvent::PO_UseFreeBall),
              0);
    EXPECT_EQ(UserDataMgr::PlayerData()->Telescope(), telescopes);
    EXPECT_TRUE(Toasts().empty());
    // One click for each of the three presses; the bound is open because other plays of the same
    // clip in this match are counted too.
    EXPECT_GE(Plays("click_button").size(), 3u);
}

TEST_F(MatchPanelTest, TheTargetSwitchCyclesThroughTheBallsAndStartsAgainEachTurn) {
    ASSERT_TRUE(Play());
    GamePanel& panel = Panel();
    // Presses once and returns the number of the ball named in the log, or 0 when no switch was
    // logged. The capture lives only for this call, so lines from earlier presses cannot be
    // mistaken for this one's.
    auto press = [&] {
        test::LogCapture log;
        panel.OnBtn_SwitchTargetBall();
        for (int number = 1; number <= 3; ++number)
            if (log.Contains("Target switch: ball " + std::to_string(number))) return number;
        return 0;
    };
    EXPECT_EQ(press(), 1);
    // The ball's tap target swings the aim to it.
    RunSeconds(0.2);
    // The expected aim is the unit vector from the cue ball to the target, taken from their live
    // positions, so distance plays no part.
    const engine::Transform* first = Game().GetTableAllTargetBall()[0]->transform();
    EXPECT_EQ(Game().cueCtl->PowDire,
              (first->position() - Game().MainBallCtl->transform()->position()).normalized());
    EXPECT_EQ(press(), 2);
    EXPECT_EQ(press(), 3);
    EXPECT_EQ(press(), 1);
    // Leaves the cycle at ball 2, where the next press would give 3; getting 1 after Start
    // therefore proves the reset.
    EXPECT_EQ(press(), 2);
    EventMgr::Tigger(GameEvent::Start, false);
    EXPECT_EQ(press(), 1);

    // A potted ball drops out of the cycle; during the AI's turn the button does nothing.
    Game().GetTableAllTargetBall()[0]->Ball()->IntoBag = true;
    // One press since the reset has moved the switch to its second place. With ball 1 gone the
    // cycle holds balls 2 and 3, so the second place is ball 3, not 2.
    EXPECT_EQ(press(), 3);
    EventMgr::Tigger(GameEvent::IsTurnAIHit, 0);
    EXPECT_EQ(press(), 0);
}

TEST_F(MatchPanelTest, TheCushionHintFollowsTheAimingAidForBeginners) {
    ASSERT_TRUE(Play());
    GamePanel& panel = Panel();
    engine::GameObject* box = panel.msg->transform()->parent()->gameObject();
    UserDataMgr::PlayerData()->NormalStageProgress = 3;
    // No pot is predicted at first, which leaves the cushion event free to show its hint. The box
    // is the parent of the text, and the checks read it a few frames after the events.
    EventMgr::Tigger(GameEvent::SetIntoBag, false);
    EventMgr::Tigger(GameEvent::CollisionEdgePosition, true);
    RunSeconds(0.05);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(panel.msg->text(), GamePanel::kShortHint);
    EventMgr::Tigger(GameEvent::ShowIntoBagPosition, 2);
    RunSeconds(0.05);
    EXPECT_FALSE(box->activeSelf());
    // A predicted pot on a path near the cushion shows no (empty) box.
    EventMgr::Tigger(GameEvent::SetIntoBag, true);
    EventMgr::Tigger(GameEvent::CollisionEdgePosition, true);
    RunSeconds(0.05);
    EXPECT_FALSE(box->activeSelf());

    UserDataMgr::PlayerData()->NormalStageProgress = 10;
    EventMgr::Tigger(GameEvent::CollisionEdgePosition, true);
    RunSeconds(0.05);
    EXPECT_FALSE(box->activeSelf()) << "past the beginner stages";
}

TEST_F(MatchPanelTest, ThePowerPropOfADuelWorksOnceAndItsAuraGoesWhenTheBallsStop) {
    ASSERT_TRUE(Play(StageType::AI, 1));
    GamePanel& panel = Panel();
    PlayerData& player = *UserDataMgr::PlayerData();
    // The prop has two flags: using it clears the permission and sets the in-use mark, so the
    // second press finds no permission and only brings the toast.
    player.IsCanUsePowerProp = true;
    panel.OnBtn_Power();
    EXPECT_TRUE(player.IsUsePowerProp);
    EXPECT_FALSE(player.IsCanUsePowerProp);
    EXPECT_EQ(panel.powerNum->text(), "0");
    engine::Transform* aura = Game().MainBallCtl->transform()->Find("Power_Effect(Clone)");
    ASSERT_NE(aura, nullptr) << "the aura sits on the cue ball";
    panel.OnBtn_Power();
    EXPECT_EQ(Toasts(), std::vector<std::string>{LocalText("OnlyCanUseOnce")});

    EventMgr::Tigger(GameEvent::AllBallStop);
    // The aura is looked up again only after a few frames, so its removal need not happen inside
    // the event itself.
    RunSeconds(0.05);
    EXPECT_EQ(Game().MainBallCtl->transform()->Find("Power_Effect(Clone)"), nullptr);

    // During the AI's turn the button does nothing at all.
    EventMgr::Tigger(GameEvent::IsTurnAIHit, 0);
    // Earlier presses have already clicked, so the count is compared with this baseline. Unlike
    // the aid buttons outside the aiming phase, this one must not even click.
    const size_t clicks = Plays("click_button").size();
    panel.OnBtn_Power();
    EXPECT_EQ(Plays("click_button").size(), clicks);
}

TEST_F(MatchPanelTest, TheMenuButtonsOpenTheShopsWindows) {
    ASSERT_TRUE(Play());
    GamePanel& panel = Panel();
    UIMgr* ui = UIMgr::Instance();
    ASSERT_TRUE(ui->ShopWindow && ui->CultivateWindow);
    panel.OnBtn_Cultivate();
    EXPECT_TRUE(ui->CultivateWindow->gameObject()->activeSelf());
    ui->CultivateWindow->Hide(false);

    // The cue-ball telescope opens the quick shop on its page while telescopes may still be bought.
    UserDataMgr::PlayerData()->MainBallTelescope = 2;
    panel.OnBtn_MainBallTelescope();
    auto* shop = dynamic_cast<ShopWindow*>(ui->ShopWindow.Get());
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_EQ(shop->type, ShopWindow::kMainBallTelescopes);
    // The shop is closed before the second press, or it would still be active from the first and
    // the last check could not tell whether the button opened it.
    shop->Hide(false);
    UserDataMgr::PlayerData()->MainBallTelescope = 5;
    panel.OnBtn_MainBallTelescope();
    EXPECT_FALSE(shop->gameObject()->activeSelf()) << "five is the most";
}

}  // namespace
