// The regret ball in the headless match: the table glides back to where the last turn record found
// it, the record is dropped, and the same shot played again runs exactly as it ran the first time.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "engine/physics/SphereCollider.h"
#include "support/HeadlessMatch.h"
#include "ui/UIMgr.h"

namespace {

using engine::Vector3;
using test::HeadlessMatch;

// Plays a split that pots two balls, regrets it and checks the table during and after the glide.
// Split must run to the next Start, because a regret needs a finished turn on record. Regret
// changes the match state at once, while the balls take up to a second to arrive and RegretBallEnd
// marks the end. The second test relies on this: it waits for that event before it shoots again
// and compares the final places.
constexpr float kSplitPower = 70;

class RegretBallTest : public HeadlessMatch {
  protected:
    RegretBallTest() {
        PutStages(StageType::Normal, {MakeStage(9601, StageType::Normal,
                                                {{0, kSplitCueSpot.x, kSplitCueSpot.z},
                                                 {1, kSplitFirst.x, kSplitFirst.z},
                                                 {2, kSplitSecond.x, kSplitSecond.z},
                                                 {3, -10, -5}})});
    }
    // The split to its next turn.
    void Split() {
        // As aimed: the locking aid would turn the split into a pot of the first ball alone.
        Game().isAimCorrecting = false;
        Shoot(kSplitAim, kSplitPower);
        ASSERT_TRUE(WaitFor(GameEvent::Start));
    }
    BallCtlBase& BallNumber(int number) {
        for (const auto& ball : Game().AllBallCtlList)
            if (ball && ball->Ball() && ball->Ball()->Number == number) return *ball;
        ADD_FAILURE() << "no ball " << number;
        // A reference has to be returned, so after the failure is recorded the cue ball is handed
        // back to let the test run to its end.
        return *Game().MainBallCtl;
    }
    static bool ColliderOn(BallCtlBase& ball) {
        return ball.GetComponent<engine::SphereCollider>()->enabled();
    }
    static float Gap(BallCtlBase& ball, const Vector3& place) {
        return Vector3::Distance(ball.transform()->localPosition(), place);
    }
    std::vector<Vector3> Places() {
        std::vector<Vector3> places;
        // Potted balls stay in the list, so their places are compared as well, in the same order
        // each time.
        for (const auto& ball : Game().AllBallCtlList)
            places.push_back(ball->transform()->localPosition());
        return places;
    }
};

TEST_F(RegretBallTest, AfterATwoPotShotTheBallsGlideBackAndTheTurnRecordIsDropped) {
    ASSERT_TRUE(StartStage(StageType::Normal, 9601));
    RunSeconds(0.5);
    Split();
    ASSERT_EQ(Count(GameEvent::TargetBallIntoBag), 2) << "the split pots both balls";
    GameCtl& game = Game();
    ASSERT_EQ(game.BoutList.size(), 1u);
    ASSERT_EQ(game.Round, 1);
    // A ball made during the turn (as a pocket event makes one) is not in the record.
    auto stranger = std::make_shared<Ball>();
    stranger->ID = 500;
    stranger->Number = 16;
    stranger->Point = {-6, 0, 4};
    game.CreateBall({stranger});
    // The stage's four balls, two of them already potted, and the stranger.
    ASSERT_EQ(game.AllBallCtlList.size(), 5u);

    Regret();
    // Regret has returned, but no time has been simulated since, so this is the zero for the
    // timings below.
    const double asked = Now();
    EXPECT_EQ(game.AllBallCtlList.size(), 4u) << "the stranger is gone at once";
    EXPECT_TRUE(game.BoutList.empty());
    EXPECT_EQ(game.Round, 0);
    EXPECT_EQ(game.GameState, GameState::Operate);
    EXPECT_TRUE(UIMgr::Instance()->mask_RegretBall->activeSelf());
    EXPECT_FALSE(game.cueCtl->gameObject()->activeSelf());
    // While the balls glide, all four colliders are off, the potted and the standing ones alike.
    for (int number : {0, 1, 2, 3})
        EXPECT_FALSE(ColliderOn(BallNumber(number))) << number;
    EXPECT_EQ(BallNumber(1).gameObject()->layer(), 9) << "set at once";
    EXPECT_EQ(BallNumber(0).gameObject()->layer(), 13);

    RunSeconds(0.45);
    EXPECT_LT(Gap(BallNumber(0), kSplitCueSpot), 1e-4) << "the cue ball is back after 0.4 s";
    // At 0.45 s the cue ball has finished its 0.4 s glide, but ball 1 needs the full second.
    EXPECT_GT(Gap(BallNumber(1), kSplitFirst), 0.1) << "the others are still on their way";
    EXPECT_EQ(Count(GameEvent::RegretBallEnd), 0);

    ASSERT_TRUE(WaitFor(GameEvent::RegretBallEnd, 1));
    // The end may come up to one frame of 1/60 s late.
    EXPECT_NEAR(*TimeOf(GameEvent::RegretBallEnd) - asked, 1.0, 1.0 / 60 + 1e-6);
    // These are the two balls that were potted: besides their places, the potted mark, the layer
    // and the collider must be restored.
    for (auto [number, place] : {std::pair{1, kSplitFirst}, std::pair{2, kSplitSecond}}) {
        BallCtlBase& ball = BallNumber(number);
        EXPECT_LT(Gap(ball, place), 1e-4) << number;
        EXPECT_FALSE(ball.Ball()->IntoBag) << number;
        EXPECT_EQ(ball.gameObject()->layer(), 9) << number;
        EXPECT_TRUE(ColliderOn(ball)) << number;
    }
    EXPECT_TRUE(ColliderOn(BallNumber(0)));
    EXPECT_FALSE(UIMgr::Instance()->mask_RegretBall->activeSelf());
    EXPECT_TRUE(game.cueCtl->gameObject()->activeSelf());
    EXPECT_FALSE(game.IsWin());

    // Nothing left to undo: a tip, and the table stays as it is.
    Regret();
    const std::vector<std::string> toasts = Toasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), LocalText("Can't regret the ball")), toasts.end());
    // This is longer than the one second of a glide, so a second RegretBallEnd would have come by
    // now if one had been started.
    RunSeconds(1.1);
    EXPECT_EQ(Count(GameEvent::RegretBallEnd), 1);
    EXPECT_EQ(game.Round, 0);
}

TEST_F(RegretBallTest, AShotPlayedAgainAfterARegretEndsBitForBitAsTheFirstTime) {
    ASSERT_TRUE(StartStage(StageType::Normal, 9601));
    RunSeconds(0.5);
    Split();
    const std::vector<Vector3> first = Places();
    Regret();
    ASSERT_TRUE(WaitFor(GameEvent::RegretBallEnd, 1.1));
    RunSeconds(0.3);
    Split();
    // The shot is replayed from the restored table, so any remainder of the glide in the start
    // places would show up here.
    const std::vector<Vector3> again = Places();
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // The floats are compared for exact equality, not with a tolerance, since the replay must
        // give the same bits.
        EXPECT_EQ(first[i].x, again[i].x) << "ball " << i;
        EXPECT_EQ(first[i].y, again[i].y) << "ball " << i;
        EXPECT_EQ(first[i].z, again[i].z) << "ball " << i;
    }
    // The count runs over the whole test: two pots from each of the two splits. The regret does
    // not take the first two back.
    EXPECT_EQ(Count(GameEvent::TargetBallIntoBag), 4);
}

}  // namespace
