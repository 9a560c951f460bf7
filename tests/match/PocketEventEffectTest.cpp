// The pocket events' rewards, lines, extra ball and views, played in the headless match with the
// manager opened as the stage editor's test play opens it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Cue.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "hud/panel/GamePanel.h"
#include "match/events/BagEventFactory.h"
#include "match/events/effects/EventAddCoin.h"
#include "match/events/effects/EventLineEffects.h"
#include "match/events/effects/EventPenalties.h"
#include "match/events/views/BagRwardInfoWindow.h"
#include "match/events/views/EventObject3D.h"
#include "support/LogCapture.h"
#include "support/PocketEventPlay.h"
#include "ui/UIMgr.h"

namespace {

using test::EventsOnTable;

constexpr const char* kGoldOnTop = R"({"turn":"0","site":"1","item":"11"})";
// Turns count from 0, so this row matches none of them and the table starts without a pocket
// event.
constexpr const char* kNoSchedule = R"({"turn":"-1","site":"0","item":"-1"})";

class PocketEventEffectTest : public test::PocketEventMatch {
  protected:
    PlayerData& Player() { return *UserDataMgr::PlayerData(); }
};

TEST_F(PocketEventEffectTest, EachRewardPaysWhenItLandsOnTheHud) {
    // The stock is read through a function because some holdings are methods of the player data
    // and others are plain fields.
    struct Case {
        int id;
        std::function<int(PlayerData&)> stock;
        int gain;
    };
    const std::vector<Case> cases = {
        {6, [](PlayerData& p) { return p.RegretBall(); }, 1},
        {10, [](PlayerData& p) { return p.Telescope(); }, 5},
        {12, [](PlayerData& p) { return p.MainBallTelescope; }, 5},
        {14, [](PlayerData& p) { return p.FreeBall; }, 1},
    };
    StartOpen(kNoSchedule);
    UserDataMgr::AddMainBallTelescope(-5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const int before = c.stock(Player());
        // The event is carried out directly through the controller, so the test needs no ball to
        // fall into a pocket.
        ASSERT_NE(Manager().Controller()->ExcuteAnEvent(c.id, 0, engine::Vector3::zero), nullptr);
        // The reward must not be paid at 0.4 s but must be there at 0.6 s. Paying at the start of
        // the flight would fail the first check.
        RunSeconds(0.4);
        EXPECT_EQ(c.stock(Player()), before) << "still flying";
        RunSeconds(0.2);
        EXPECT_EQ(c.stock(Player()), before + c.gain);
    }
}

TEST_F(PocketEventEffectTest, GainedTelescopesLengthenTheLinesAtOnceUntilTheStrike) {
    StartOpen(kNoSchedule);
    LocalData_Cue& cue = LocalData_Cue::Instance();
    RunSeconds(0.2);
    ASSERT_FLOAT_EQ(cue.TargetBallExtraLength, 5) << "the turn start's line: the player holds telescopes";
    UserDataMgr::AddMainBallTelescope(-5);
    UserDataMgr::AddMainBallTelescope(2);
    Frame();
    // The expected length counts two telescopes only, so the removal of five above must have
    // emptied the stock. At level 0 the line is 3 + 2 * 1 = 5, and at level 2 it is 3 + 2 * 1.1 =
    // 5.2.
    EXPECT_FLOAT_EQ(cue.MainBallLineLength, 3 + 2 * (1 + 0.05f * Player().Lv_MainBallTelescope));
    UserDataMgr::AddMainBallTelescope(-1);
    EXPECT_EQ(EventsOnTable<EventSetMainLine>().size(), 1u) << "spending adds no line";

    Split();
    Frames(2);
    EXPECT_FLOAT_EQ(cue.TargetBallExtraLength, 0);
    EXPECT_FLOAT_EQ(cue.MainBallLineLength, EventSetMainLine::kBaseLength);
    EXPECT_TRUE(EventsOnTable<EventSetMainLine>().empty());
    EXPECT_TRUE(EventsOnTable<EventSetTargetLine>().empty());
}

TEST_F(PocketEventEffectTest, AFoulShotLetsEvenATriggeredEventExpireUnpaid) {
    StartOpen(kGoldOnTop);
    Split();
    // The foul is raised after the strike and before the balls have stopped, because the rewards
    // of the turn are settled at the stop.
    EventMgr::Tigger(GameEvent::HitBallAnError);
    ASSERT_TRUE(WaitFor(GameEvent::AllBallStop));
    EXPECT_EQ(Count(GameEvent::GetBagReward), 0);
    EXPECT_FLOAT_EQ(Game().PowerEndDelay, 0) << "nothing holds the turn open";
    // Read only after the balls have stopped. The two seconds that follow are longer than a
    // reward's flight, so a late payment would show.
    const int64_t gold = Player().Gold();
    RunSeconds(2);
    EXPECT_TRUE(EventsOnTable<EventAddCoin>().empty());
    EXPECT_EQ(Player().Gold(), gold);
}

TEST_F(PocketEventEffectTest, TheViewSwitchReachesEveryLiveEventsAnimator) {
    StartOpen(kGoldOnTop);
    // A second pocket event, so that the switch has to reach more than one animator.
    Manager().Controller()->CreateBagEvent(6, 3, true);
    Frame();
    EventMgr::Tigger(GameEvent::SetCamera2Dor3D, true);
    const auto events = EventsOnTable<EventObject3D>();
    ASSERT_EQ(events.size(), 3u) << "gold, regret ball and the turn start's line";
    int animated = 0;
    for (const EventObject3D* event : events) {
        // The turn start's line has no animator and is passed over. The count after the loop keeps
        // the test from passing when no animator was found at all.
        if (!event->anim) continue;
        ++animated;
        EXPECT_TRUE(event->anim->GetBool("3D"));
    }
    EXPECT_EQ(animated, 2);
}

TEST_F(PocketEventEffectTest, TheExtraBallLandsOnAFreeSpotAndIsSkippedWhenThereIsNone) {
    StartOpen(kNoSchedule);
    const size_t balls = Game().AllBallCtlList.size();
    ASSERT_NE(Manager().Controller()->ExcuteAnEvent(8, 0, engine::Vector3::zero), nullptr);
    RunSeconds(1.6);
    ASSERT_EQ(Game().AllBallCtlList.size(), balls + 1);
    BallCtlBase* extra = Game().AllBallCtlList.back().Get();
    ASSERT_TRUE(extra && extra->Ball());
    EXPECT_EQ(extra->Ball()->Number, 16);
    EXPECT_GE(extra->Ball()->ID, 100);
    // The extra ball is the last in the list, so the loop stops before it. Writing i + 1 < size()
    // also avoids the unsigned wrap that size() - 1 gives on an empty list.
    for (size_t i = 0; i + 1 < Game().AllBallCtlList.size(); ++i) {
        const BallCtlBase* other = Game().AllBallCtlList[i].Get();
        EXPECT_NE(other->Ball()->ID, extra->Ball()->ID);
        EXPECT_GE((other->transform()->position() - extra->transform()->position()).magnitude(), 0.55f);
    }

    // A range that holds only a ball's spot: no free spot, no ball, a log line.
    auto* punish = dynamic_cast<EventPunishBall*>(
        BagEventFactory::CreateEventBaseComponent(BagEventFactory::CreateBagEvent(8, 0)));
    ASSERT_NE(punish, nullptr);
    const engine::Vector3 taken = BallNumbered(3)->transform()->position();
    // With equal limits the range shrinks to one point, the centre of ball 3, so each position
    // drawn from it is occupied.
    punish->xMin = punish->xMax = taken.x;
    punish->zMin = punish->zMax = taken.z;
    EXPECT_FALSE(punish->GetRandomPosition());
    test::LogCapture log;
    // The event came straight from the factory and not through the controller, so the test makes
    // these two calls itself, set-up first.
    punish->InitGameMessage();
    punish->PlayExcute();
    RunSeconds(1.6);
    // Still one more than at the start: that is the ball from the first half, and the second event
    // added none.
    EXPECT_EQ(Game().AllBallCtlList.size(), balls + 1);
    EXPECT_TRUE(log.Contains("the extra ball is skipped"));
}

TEST_F(PocketEventEffectTest, TheInfoWindowShowsOneFrameAndFliesItBackOnClose) {
    ASSERT_TRUE(StartStage(StageType::Normal, kStage));
    RunSeconds(0.5);
    auto* window = dynamic_cast<BagRwardInfoWindow*>(UIMgr::Instance()->bagRwardInfoWindow.Get());
    ASSERT_NE(window, nullptr);
    // The first frame is opened beforehand so that the button has something to replace. The checks
    // then show that the old frame is hidden and not merely covered.
    window->Show(BagRwardInfoWindow::OpenType::Frame1);
    GamePanel::Current()->OnBtn_OpenBagRewardInfo();
    // Long enough for the opening movement to end, so position and scale are checked at rest.
    RunSeconds(0.6);
    EXPECT_EQ(window->openType, BagRwardInfoWindow::OpenType::Frame2);
    EXPECT_FALSE(window->frame1->activeSelf());
    ASSERT_TRUE(window->frame2->activeSelf());
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(window->frame2->transform());
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2::zero);
    EXPECT_FLOAT_EQ(window->frame2->transform()->localScale().x, 1);

    window->OnBtn_Close();
    // The frame is sampled late in its flight, before it is put back.
    RunSeconds(0.45);
    const float left =
        (window->frame2->transform()->position() - window->flyProdictionPos->position()).magnitude();
    // The distance from the window to the HUD point serves as the length of the flight. If that is
    // 10 units, the frame must be less than 2 from its goal.
    const float away = (window->flyProdictionPos->position() - window->transform()->position()).magnitude();
    EXPECT_LT(left, away * 0.2f) << "it flies back to the prediction's HUD point";
    RunSeconds(0.2);
    // By 0.65 s after the close the position and the scale are restored. Otherwise the next show
    // would begin with the frame at the HUD point.
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2::zero) << "put back for the next show";
    EXPECT_FLOAT_EQ(window->frame2->transform()->localScale().x, 1);
}

}  // namespace
