// The pocket events on the table, in the headless match: the telescope line of normal play, and
// with the manager opened as the stage editor's test play opens it, the schedule's events placed,
// predicted, flown, paid, punished and rolled back by a regret.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/WholeDefine.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Cue.h"
#include "engine/core/Random.h"
#include "hud/panel/GamePanel.h"
#include "match/events/BagEventDraw.h"
#include "match/events/effects/EventAddCoin.h"
#include "match/events/effects/EventFlyReward.h"
#include "match/events/effects/EventHammer.h"
#include "match/events/effects/EventPenalties.h"
#include "match/events/effects/EventRandomPunish.h"
#include "match/events/views/BagPredictionDisplayer.h"
#include "support/HeadlessMatch.h"
#include "support/PocketEventPlay.h"
#include "table/BagCtl.h"

namespace {

using test::EventsOnTable;
using test::HeadlessMatch;

// Row 0: gold on the top pocket for the first shot; turn 1: telescopes on the bottom pocket.
constexpr const char* kSchedule =
    R"({"turn":"0","site":"1","item":"11"},{"turn":"1","site":"4","item":"10"})";
// Row 0 never becomes a prediction, so this table announces nothing by itself. The hammer test
// appends a row for turn 1 to it, with a leading comma.
constexpr const char* kEmptySchedule = R"({"turn":"-1","site":"0","item":"-1"})";

// Adds the gold balance to the shared pocket-event fixture. It is read afresh on each call, so a
// test can take it before and after a payment.
class PocketEventPlayTest : public test::PocketEventMatch {
  protected:
    static int64_t Gold() { return UserDataMgr::PlayerData()->Gold(); }
};

TEST_F(PocketEventPlayTest, InNormalPlayTheTelescopeButtonLengthensTheLineUntilTheNextStrike) {
    ASSERT_TRUE(StartStage(StageType::Normal, kStage));
    RunSeconds(0.5);
    // Two telescopes are added so that the second press below cannot fail for lack of stock: if
    // the count drops by only one, it is because a line is already running.
    UserDataMgr::AddTelescope(2);
    const int telescopes = UserDataMgr::PlayerData()->Telescope();
    GamePanel* panel = GamePanel::Current();
    ASSERT_NE(panel, nullptr);
    panel->OnBtn_Telescope();
    RunSeconds(0.2);
    const LocalData_Cue& cue = LocalData_Cue::Instance();
    EXPECT_FLOAT_EQ(cue.TargetBallExtraLength, 5);
    // The extra 5 is added on top of the cue's own initial length, so both the extra and the total
    // are checked.
    EXPECT_FLOAT_EQ(cue.TargetBallLineLength(), cue.TargetBallInitLength() + 5);
    panel->OnBtn_Telescope();
    EXPECT_EQ(UserDataMgr::PlayerData()->Telescope(), telescopes - 1) << "one line at a time, one spent";
    for (int bag = 0; bag < 6; ++bag)
        EXPECT_FALSE(GameEventManager::IsForbidenBag(static_cast<BagType>(bag)));

    // Split only shoots in this fixture and does not wait for the next turn. Two frames later the
    // extra length is already 0, so it is the strike and not the turn start that ends it.
    Split();
    Frames(2);
    EXPECT_FLOAT_EQ(cue.TargetBallExtraLength, 0) << "the strike ends the line";
    ASSERT_TRUE(WaitFor(GameEvent::Start));
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(cue.TargetBallExtraLength, 0) << "a closed manager lengthens nothing at a turn start";
    EXPECT_EQ(Count(GameEvent::TargetBallIntoBag), 2);
}

TEST_F(PocketEventPlayTest, GoldOnItsPocketPaysOneHundredPerComboAfterItsCoinsLand) {
    StartOpen(kSchedule);
    const auto coins = EventsOnTable<EventAddCoin>();
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]->Model()->BagType, BagType::Top);
    // The coin must stand on the pocket's drop point to within a thousandth of a unit.
    EXPECT_LT((coins[0]->transform()->position() - DropPoint(BagType::Top)).magnitude(), 1e-3f);

    Split();
    // The split pots balls 1 and 2, and this makes the third pot before the balls stop, so all
    // three count towards one combo.
    PotBall(3);  // a third pot of the same shot: combo 3
    ASSERT_TRUE(WaitFor(GameEvent::AllBallStop));
    EXPECT_EQ(Game().GetBout()->Combo, 3);
    ASSERT_TRUE(WaitFor(GameEvent::PowerEnd, 5));
    // The hold is measured in simulated time, so 0.05 s of slack is enough to cover the frame
    // steps.
    EXPECT_NEAR(HeldOpen(), EventAddCoin::kTurnHeldOpen, 0.05) << "the turn stays open while the coins fly";
    EXPECT_EQ(Count(GameEvent::GetBagReward), 1);
    // The balance is taken after PowerEnd but before the payment. The next 0.7 s let the coins
    // land, and a combo of 3 then pays 3 x 100 = 300.
    const int64_t before = Gold();
    RunSeconds(0.7);
    EXPECT_EQ(Gold(), before + 300);
    EXPECT_TRUE(EventsOnTable<EventAddCoin>().empty());
}

TEST_F(PocketEventPlayTest, TheTurnOnePredictionGoesLiveOnItsPocketAndARegretPutsBackTheLog) {
    StartOpen(kSchedule);
    auto* view = Game().GetComponent<BagPredictionDisplayer>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Showed());
    EXPECT_EQ(view->CurrentEventID(), 10);
    EXPECT_EQ(view->CurrentSite(), 4);

    Split();
    ASSERT_TRUE(WaitFor(GameEvent::Start));
    // The flight is timed from this Start event, not from the moment the test notices it.
    const double start = *TimeOf(GameEvent::Start);
    // Two states of one view: the prediction for turn 1 is in flight while nothing is shown for
    // turn 2.
    EXPECT_TRUE(view->Flown());
    EXPECT_FALSE(view->Showed()) << "the schedule has no row for turn 2";
    // The two waits bracket the landing: nothing stands on the pocket 1.25 s after the start, and
    // the telescope is live at 1.35 s.
    ASSERT_TRUE(RunUntil([&] { return Now() >= start + 1.25; }));
    EXPECT_TRUE(EventsOnTable<EventAddTelecope>().empty()) << "still flying";
    ASSERT_TRUE(RunUntil([&] { return Now() >= start + 1.35; }));
    auto live = EventsOnTable<EventAddTelecope>();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->Model()->BagType, BagType::Bottom);
    EXPECT_LT((live[0]->transform()->position() - DropPoint(BagType::Bottom)).magnitude(), 1e-3f);
    // Once the event is live the view no longer counts as flying, so the event is not held in both
    // places.
    EXPECT_FALSE(view->Flown());

    // Back to the first shot: its prediction shows again, its logged gold stands on its pocket.
    Regret();
    Frame();
    EXPECT_TRUE(EventsOnTable<EventAddTelecope>().empty());
    const auto coins = EventsOnTable<EventAddCoin>();
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]->Model()->BagType, BagType::Top);
    // The prediction that had already flown and landed is shown again, since the match is back in
    // the turn that announces it.
    EXPECT_TRUE(view->Showed());
    EXPECT_EQ(view->CurrentEventID(), 10);
}

TEST_F(PocketEventPlayTest, ARegretDuringTheFlightDropsTheFlownPrediction) {
    StartOpen(kSchedule);
    auto* view = Game().GetComponent<BagPredictionDisplayer>();
    Split();
    ASSERT_TRUE(WaitFor(GameEvent::Start));
    // Half a second is well inside a flight that lasts at least 1.25 s, so the regret comes while
    // the prediction is in the air.
    RunSeconds(0.5);
    ASSERT_TRUE(view->Flown());
    Regret();
    // Together with the 0.5 s before the regret this makes 2 s since the turn start, past the 1.35
    // s by which an undisturbed flight has landed.
    RunSeconds(1.5);
    EXPECT_TRUE(EventsOnTable<EventAddTelecope>().empty()) << "the view places nothing after a regret";
    EXPECT_FALSE(view->Flown());
    EXPECT_TRUE(view->Showed()) << "the turn's prediction is shown again";
    EXPECT_EQ(EventsOnTable<EventAddCoin>().size(), 1u);
}

TEST_F(PocketEventPlayTest, ABlockerPlacedWhileAimingTurnsItsPocketsBallAwayForOneShot) {
    StartOpen(kEmptySchedule);
    ASSERT_NE(Manager().Controller(), nullptr);
    // The event is placed directly through the controller, since the empty schedule brings none of
    // its own.
    Manager().Controller()->ExcuteAnEvent(15, static_cast<int>(BagType::Top), engine::Vector3::zero);
    RunSeconds(1.7);  // shown for a second, then it flies to the pocket and stands there
    ASSERT_EQ(EventsOnTable<EventPunishForbidenBag>().size(), 1u);
    EXPECT_TRUE(GameEventManager::IsForbidenBag(BagType::Top));
    // Only the pocket that was named is blocked; its neighbour stays open.
    EXPECT_FALSE(GameEventManager::IsForbidenBag(BagType::RightTop));

    Split();
    ASSERT_TRUE(WaitFor(GameEvent::AllBallStop));
    EXPECT_EQ(Count(GameEvent::TargetBallIntoBag), 1) << "the top pocket ignored its ball";
    // The blocker is gone by the frame after the balls have stopped, without waiting for the next
    // Start.
    Frame();
    EXPECT_TRUE(EventsOnTable<EventPunishForbidenBag>().empty()) << "it lasts one shot";
    EXPECT_FALSE(GameEventManager::IsForbidenBag(BagType::Top));
}

TEST_F(PocketEventPlayTest, TheHammerKnocksTheLastBallInAsPottedInTheLeftTopPocket) {
    // The hammer stands on pocket 2, yet the ball it knocks in is reported for the left top
    // pocket.
    StartOpen(R"({"turn":"0","site":"2","item":"9"})");
    ASSERT_EQ(EventsOnTable<EventHammer>().size(), 1u);
    Split();
    ASSERT_TRUE(WaitFor(GameEvent::AllBallStop));
    ASSERT_EQ(Count(GameEvent::TargetBallIntoBag), 3) << "the split's two and the hammer's";
    const WholeDefine::BallIntoBagParameter* last = nullptr;
    // The timeline is searched from its end, because the hammer's pot comes after the two of the
    // split.
    for (auto it = Timeline().rbegin(); it != Timeline().rend(); ++it)
        if (it->event == GameEvent::TargetBallIntoBag) {
            // The pointer form of any_cast gives null on a type mismatch instead of throwing, and
            // the assertion below catches that. It points into the recorded payload, so it is read
            // before the match runs on.
            last = std::any_cast<WholeDefine::BallIntoBagParameter>(&it->payload);
            break;
        }
    ASSERT_TRUE(last && last->bagCtl && last->ballCtl);
    EXPECT_EQ(last->bagCtl->bagType, BagType::LeftTop);
    EXPECT_EQ(last->ballCtl, BallNumbered(3));
    EXPECT_TRUE(BallNumbered(3)->Ball()->IntoBag);
    ASSERT_TRUE(WaitFor(GameEvent::PowerEnd, 5));
    EXPECT_NEAR(HeldOpen(), EventHammer::kTurnHeldOpen, 0.05);
}

TEST_F(PocketEventPlayTest, WithNothingInTheWayTheHammerTakesTheBallFarthestFromTheNextPocket) {
    // Ball 2 lies by the right bottom pocket. Measured from ball 2, ball 3 is about 12.8 units
    // away (10 across, 8 along) and ball 1 about 22.4 (20 across, 10 along), so ball 1 is the
    // farthest.
    PutStages(StageType::Normal,
              {MakeStage(9622, StageType::Normal, {{0, 0, -5}, {1, -10, 5}, {2, 10, -5}, {3, 0, 3}})});
    ASSERT_TRUE(StartStage(StageType::Normal, 9622));
    // The next event is announced for the right bottom pocket; ball 2 lies in front of it.
    test::OpenAsTheEditor(Manager(), test::ScheduleTable(std::string(kEmptySchedule) +
                                                         R"(,{"turn":"1","site":"5","item":"6"})"));
    // The hammer measures from the next announced pocket, so the test first makes sure that the
    // appended row is the one in force.
    ASSERT_EQ(Manager().Controller()->GetNextSite(), 5);
    RunSeconds(0.5);
    // No shot is played and no time passes before the checks, so the hammer has to pot its ball
    // within this call.
    Manager().Controller()->ExcuteAnEvent(9, 1, engine::Vector3::zero);
    ASSERT_EQ(Count(GameEvent::TargetBallIntoBag), 1);
    EXPECT_TRUE(BallNumbered(1)->Ball()->IntoBag) << "the ball farthest from the right bottom pocket";
    EXPECT_FALSE(BallNumbered(2)->Ball()->IntoBag);
    EXPECT_FALSE(BallNumbered(3)->Ball()->IntoBag);
}

// One penalty and the seconds it holds the turn open.
struct PenaltyCase {
    int punish;
    float held;
};

class RandomPenaltyTest : public PocketEventPlayTest, public ::testing::WithParamInterface<PenaltyCase> {};

TEST_P(RandomPenaltyTest, HoldsTheTurnOpenAndPunishesAnotherPocket) {
    const PenaltyCase c = GetParam();
    StartOpen(kEmptySchedule);
    // The balls are left running: the penalty plays during the shot, and the wait for AllBallStop
    // comes later.
    Split();
    // A seed whose first draw is the penalty wanted; the effect draws it when it plays.
    int seed = 1;
    // The search has no upper bound, so the wanted penalty must be a value that Range(2, 4) can
    // return, and the range must match the one the effect draws from.
    for (;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(2, 4) == c.punish) break;
    }
    // The search used up the first draw, so the generator is set back to the same seed. No frame
    // may run before the effect plays, or another draw could take the value meant for it.
    engine::Random::InitState(seed);
    EventBase* effect = Manager().Controller()->ExcuteAnEvent(1, 0, engine::Vector3::zero);
    auto* penalty = dynamic_cast<EventRandomPunish*>(effect);
    ASSERT_NE(penalty, nullptr);
    EXPECT_EQ(penalty->randomPunish, c.punish);
    RunSeconds(1.2);
    const auto balls = EventsOnTable<EventPunishBall>();
    const auto blockers = EventsOnTable<EventAddForbidenBag>();
    // Exactly one of the two penalties may appear, so the sizes are added: 1 + 0 or 0 + 1.
    ASSERT_EQ(balls.size() + blockers.size(), 1u);
    EXPECT_EQ(balls.size(), c.punish == EventRandomPunish::kExtraBall ? 1u : 0u);
    // The two effects are different types, so one side is cast to the shared base to give the
    // conditional a common type.
    const EventBase* punished = balls.empty() ? static_cast<EventBase*>(blockers[0]) : balls[0];
    // The penalty must keep away from the pocket that the next event is announced for.
    EXPECT_NE(static_cast<int>(punished->Model()->BagType), Manager().Controller()->GetNextSite());
    ASSERT_TRUE(WaitFor(GameEvent::AllBallStop));
    ASSERT_TRUE(WaitFor(GameEvent::PowerEnd, 6));
    EXPECT_NEAR(HeldOpen(), c.held, 0.05);
}

// The extra ball holds the turn for 3 s and the blocked pocket for 4 s; both fit in the 6 s that
// the test waits for PowerEnd.
INSTANTIATE_TEST_SUITE_P(Penalties, RandomPenaltyTest,
                         ::testing::Values(PenaltyCase{EventRandomPunish::kExtraBall, 3.0f},
                                           PenaltyCase{EventRandomPunish::kBlockedPocket, 4.0f}));

// The weights of a random schedule item, as the match gives them.
class PocketEventDrawInPlayTest : public HeadlessMatch {};

TEST_F(PocketEventDrawInPlayTest, TheMatchWeighsTheRandomItem) {
    struct Case {
        int stageID;
        int regretBalls;
        int faults;  // of a turn record; -1: none yet
        std::vector<FixtureBall> balls;
        std::vector<int> weights;
    };
    // The weights stand in the order of items 6, 10, 9, 11 and 14. The second case has two balls
    // left, 1.5 units apart, which count as near each other and give the hammer, item 9, its 80.
    const std::vector<Case> cases = {
        {10, 0, -1, {{0, 0, 0}, {1, -8, 3}, {2, 8, 3}, {3, 5, -4}}, {30, 70, 0, 0, 0}},
        {30, 7, 2, {{0, 0, 0}, {1, -6, 2}, {2, -4.5f, 2}}, {0, 60, 80, 100, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stageID);
        PutStages(StageType::Normal, {MakeStage(c.stageID, StageType::Normal, c.balls)});
        ASSERT_TRUE(StartStage(StageType::Normal, c.stageID));
        // The stock carries over from earlier play, so the difference is added: with 3 in hand and
        // 0 wanted, this adds -3.
        UserDataMgr::AddRegretBall(c.regretBalls - UserDataMgr::PlayerData()->RegretBall());
        if (c.faults >= 0) {
            auto bout = std::make_shared<Bout>();
            bout->FaultCount = c.faults;
            // A turn record made by hand gives the draw a last fault count without a shot being
            // played.
            Game().BoutList.push_back(bout);
        }
        const auto weights = BagEventDraw::Weights(GameEventManager::Instance()->DrawFacts());
        std::vector<int> got;
        for (const auto& w : weights)
            got.push_back(w.weight);
        EXPECT_EQ(got, c.weights);
        // The draw runs from 0 to sum - 1: the last value falls in the last band that has weight.
        const int sum = BagEventDraw::Sum(weights);
        // In the first case the sum is 100 and 99 falls to item 10, as the later weights are 0. In
        // the second the sum is 270 and 269 falls to item 14.
        EXPECT_EQ(BagEventDraw::Pick(weights, sum - 1), c.faults < 0 ? 10 : 14);
        // The record made by hand must not reach the next case, which may expect none.
        Game().BoutList.clear();
    }
}

}  // namespace
