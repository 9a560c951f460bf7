// The buff balls of three-star stages in the headless match: the turns of the bus (pots, rests and
// turn starts, as the shot cycle raises them) mark, count down, pay and give back buffs.
#include <gtest/gtest.h>

#include <vector>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/WholeDefine.h"
#include "data/UserDataMgr.h"
#include "match/aids/BuffBallFunction.h"
#include "match/aids/BuffBallInfoWindow.h"
#include "support/HeadlessMatch.h"
#include "table/TableCtl.h"
#include "table/balls/BuffBallCtl.h"
#include "ui/WindowMgr.h"

namespace {

using test::HeadlessMatch;

// Plays turns of a three-star match by raising the bus events by hand, with no cue strike. Turn
// adds a turn record and then raises pots, rest and next start; the buff component answers these
// events by marking balls, counting down and paying gold. The tests read the marks from each
// ball's BuffBallCtl and the totals and per-turn lists from BuffBallFunction. A stage must be
// started first, because the helpers reach into the running game.
class BuffBallTest : public HeadlessMatch {
  protected:
    // Cue ball and object balls 1 to count, well apart.
    static std::shared_ptr<::Stage> Row(int id, int count) {
        // Ball n stands at x = -9 + 2.2 * (n - 1), with z at 3 for odd numbers and -3 for even
        // ones: ball 5 is at (-0.2, 3) and ball 9 at (8.6, 3).
        std::vector<FixtureBall> balls = {{0, -12, 0}};
        for (int n = 1; n <= count; ++n)
            balls.push_back({n, -9.0f + 2.2f * static_cast<float>(n - 1), (n % 2) ? 3.0f : -3.0f});
        return MakeStage(id, StageType::NormalThreeStar, balls);
    }
    BuffBallTest() { PutStages(StageType::NormalThreeStar, {Row(9631, 5), Row(9632, 9)}); }

    BuffBallFunction& Buffs() { return *Game().GetComponent<BuffBallFunction>(); }
    BallCtlBase& BallNumber(int number) {
        for (const auto& ball : Game().AllBallCtlList)
            if (ball->Ball()->Number == number) return *ball;
        // A reference has to be returned, so the cue ball stands in; the test has already been
        // marked as failed by then.
        ADD_FAILURE() << "no ball " << number;
        return *Game().MainBallCtl;
    }
    BuffBallCtl& On(int number) { return *BallNumber(number).GetComponent<BuffBallCtl>(); }
    // The turns the ball's marker shows, or -1 without a marker.
    int Marker(int number) {
        // The number comes from the animator's parameter, so this checks what the marker is told
        // to show and not just the buff list.
        BuffBallCtl& ctl = On(number);
        return ctl.HasMarker() ? ctl.BuffAnimator->Animator->GetInteger("turns") : -1;
    }
    // One shot as the shot cycle reports it: its turn record, the pots, the rest and the next turn.
    void Turn(const std::vector<int>& pots, bool cueBall = false) {
        GameCtl& game = Game();
        auto bout = std::make_shared<Bout>();
        // GetBout is asked before the new record is pushed and so gives the previous turn, whose
        // combo is carried over. Turn does not raise the combo itself; that is left to the
        // listeners.
        if (auto previous = game.GetBout()) bout->Combo = previous->Combo;
        // The balls are copied before any pot is marked, so the record keeps the table as it stood
        // before the shot.
        for (const auto& ball : game.AllBallCtlList)
            bout->BoutOperate->BallList.push_back(std::make_shared<Ball>(*ball->Ball()));
        game.BoutList.push_back(bout);
        BagCtl* pocket = game.TableCtl->bags.front().Get();
        for (int number : pots) {
            BallCtlBase& ball = BallNumber(number);
            // The flag is set before the event, so listeners already find the ball potted. Which
            // pocket took it does not matter here, and the first one serves for every pot.
            ball.Ball()->IntoBag = true;
            EventMgr::Tigger(GameEvent::TargetBallIntoBag, WholeDefine::BallIntoBagParameter{&ball, pocket});
        }
        if (cueBall)
            EventMgr::Tigger(GameEvent::MainBallIntoBag,
                             WholeDefine::BallIntoBagParameter{game.MainBallCtl.Get(), pocket});
        // The rest closes the turn before the next one starts. With no pots given, these are the
        // only events raised, which makes the turn a miss.
        EventMgr::Tigger(GameEvent::AllBallStop);
        EventMgr::Tigger(GameEvent::Start, false);
    }
};

// Pots of 1 and 2 make a combo of 2 and mark ball 3 with 2 turns. Potting 4 takes ball 3 down to 1
// and marks ball 5 with 2, and the empty turn then removes both marks.
TEST_F(BuffBallTest, AComboOfTwoMarksTheLowestBallWhoseMarkerCountsDownAndAMissEndsIt) {
    ASSERT_TRUE(StartStage(StageType::NormalThreeStar, 9631));
    Turn({1});
    EXPECT_EQ(Marker(2), -1) << "a combo of 1 marks nothing";
    Turn({2});
    EXPECT_EQ(Marker(3), 2);
    ASSERT_EQ(On(3).BuffList.size(), 1u);
    EXPECT_EQ(On(3).BuffList[0].BuffType, BallBuffType::Gold);
    EXPECT_EQ(std::vector<GuideStep>(UserDataMgr::PlayerData()->GuideStepSet).back(),
              GuideStep::GoldBallTips);
    Turn({4});
    EXPECT_EQ(Marker(3), 1);
    EXPECT_EQ(Marker(5), 2) << "ball 3 holds a buff already: its neighbour is marked";
    Turn({});
    EXPECT_EQ(Marker(3), -1) << "a miss ends every buff";
    EXPECT_EQ(Marker(5), -1);
    EXPECT_TRUE(On(3).BuffList.empty());
    EXPECT_EQ(Buffs().GetRewardGold(), 0);
}

// Each gold ball pays 100. Ball 3 brings the total to 100 and ball 4 to 200, while ball 5 adds
// nothing because the cue ball is potted in the same turn.
TEST_F(BuffBallTest, TwoGoldBallsPottedPayTwoHundredAndALostOneNothing) {
    ASSERT_TRUE(StartStage(StageType::NormalThreeStar, 9631));
    Turn({1});
    Turn({2});
    ASSERT_EQ(Marker(3), 2);
    Turn({3});
    EXPECT_EQ(Buffs().GetRewardGold(), 100);
    EXPECT_TRUE(On(3).HasMarker()) << "the marker stays for the burst";
    EXPECT_EQ(Marker(4), 2);
    // Turn lets no time pass by itself, so the clock has to be run for the burst to end and the
    // marker to go.
    RunSeconds(1.05);
    EXPECT_FALSE(On(3).HasMarker());
    Turn({4});
    EXPECT_EQ(Buffs().GetRewardGold(), 200);
    ASSERT_EQ(Marker(5), 2);
    Turn({5}, true);
    EXPECT_EQ(Buffs().GetRewardGold(), 200) << "the cue ball fell with it";
    // The list has one entry for each of the five turns; the last stays empty although ball 5 was
    // marked when it fell.
    ASSERT_EQ(Buffs().intoBagBuffBallList.size(), 5u);
    EXPECT_TRUE(Buffs().intoBagBuffBallList.back().empty());
}

// After three turns ball 3 shows 1 and ball 5 shows 2. Undoing the third brings back the state
// after the second: ball 3 shows 2 again, ball 5 has no mark, and the three per-turn lists are cut
// to 2 entries.
TEST_F(BuffBallTest, AnUndoGivesBackTheMarksOfTheTurnItReturnsTo) {
    ASSERT_TRUE(StartStage(StageType::NormalThreeStar, 9631));
    Turn({1});
    Turn({2});
    Turn({4});
    ASSERT_EQ(Marker(3), 1);
    ASSERT_EQ(Marker(5), 2);
    Regret();
    // The undo takes time to finish, so the marks are read only after its end event.
    ASSERT_TRUE(WaitFor(GameEvent::RegretBallEnd, 1.1));
    EXPECT_EQ(Marker(3), 2);
    EXPECT_EQ(Marker(5), -1);
    EXPECT_EQ(Buffs().allBuffList.size(), 2u);
    EXPECT_EQ(Buffs().regretBallBuffList.size(), 2u);
    EXPECT_EQ(Buffs().intoBagBuffBallList.size(), 2u);
}

TEST_F(BuffBallTest, TheLastBallOfAnUnbrokenRunIsADiamondBallUntilTheStagesCupIsWon) {
    for (bool cupWon : {false, true}) {
        // The run without the cup must come first, since the cup stays in the player data once it
        // is added.
        if (cupWon) UserDataMgr::PlayerData()->CupSet.push_back(9632);
        ASSERT_TRUE(StartStage(StageType::NormalThreeStar, 9632));
        // Eight pots without a miss leave ball 9 alone on the table, which is the case that
        // decides between diamond and gold.
        for (int n = 1; n <= 8; ++n)
            Turn({n});
        ASSERT_FALSE(On(9).BuffList.empty()) << "cup won " << cupWon;
        EXPECT_EQ(On(9).BuffList.back().BuffType, cupWon ? BallBuffType::Gold : BallBuffType::Diamonds);
        EXPECT_EQ(On(9).IsDiamondBall(), !cupWon);
        // Clearing the stage must drop the recorded buffs, or the second round would start with
        // those of the first.
        Game().ClearStage();
        EXPECT_TRUE(Buffs().allBuffList.empty());
    }
}

TEST_F(BuffBallTest, OtherStageTypesHaveNoBuffs) {
    PutStages(StageType::Normal,
              {MakeStage(9633, StageType::Normal, {{0, -12, 0}, {1, -9, 3}, {2, -6, -3}, {3, -3, 3}})});
    ASSERT_TRUE(StartStage(StageType::Normal, 9633));
    EXPECT_FALSE(Buffs().isRegister);
}

}  // namespace

namespace {

class BuffBallInfoWindowTest : public test::HeadlessMatch {};

TEST_F(BuffBallInfoWindowTest, TheWindowShowsItsCloseTextAndItsButtonClosesIt) {
    // The engine reference turns false once its object is destroyed, which lets the last check
    // look at the window after it has closed.
    engine::Ref<BuffBallInfoWindow> window = WindowMgr::Instance()->CreateWindow<BuffBallInfoWindow>();
    ASSERT_TRUE(window);
    window->Open();
    EXPECT_EQ(window->close_text->text(), LocalText("Click to close"));
    window->OnBtn_Close();
    // Closing is not immediate, so the clock has to run before the window can be expected gone.
    RunSeconds(0.3);
    EXPECT_FALSE(window) << "closed and destroyed";
}

}  // namespace
