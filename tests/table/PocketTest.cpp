// Pockets and the collector: a ball struck into a pocket during a shot, balls pushed in outside a
// shot, closed pockets, reward stages, and the sounds and times of the drop.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/EventMgr.h"
#include "engine/audio/AudioSystem.h"
#include "match/MatchTableState.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "table/BagCtl.h"
#include "table/TableCtl.h"
#include "table/TableLayers.h"
#include "table/balls/TargetBallCtl.h"
#include "ui/AudioMgr.h"

namespace {

using engine::Vector3;

// Towards the right top pocket's mouth from (10, 0, 2.7).
const Vector3 kToRightTop = Vector3(4.3f, 0, 4.1f).normalized();
const Vector3 kCueSpot(10, 0, 2.7f);

class PocketTest : public test::TableTest {
  protected:
    PocketTest() {
        for (GameEvent event : {GameEvent::TargetBallIntoBag, GameEvent::MainBallIntoBag,
                                GameEvent::AIstageTargetBallIntoBag}) {
            EventMgr::Add(event, {this, "pocket"}, [this, event](const std::any& argument) {
                events.push_back(event);
                if (const auto* p = std::any_cast<WholeDefine::BallIntoBagParameter>(&argument))
                    parameters.push_back(*p);
                if (const auto* n = std::any_cast<int>(&argument)) numbers.push_back(*n);
            });
        }
    }

    // The cue ball on the line to the right top pocket and the ball `number` 2.5 further on.
    bool BuildOnPocketLine(int number, StageType type = StageType::Normal) {
        const Vector3 target = kCueSpot + kToRightTop * 2.5f;
        return BuildStage(MakeStage({{0, kCueSpot.x, kCueSpot.z}, {number, target.x, target.z}}, type));
    }

    std::vector<GameEvent> events;
    std::vector<WholeDefine::BallIntoBagParameter> parameters;
    std::vector<int> numbers;
};

TEST_F(PocketTest, AStruckBallDropsIntoThePocketFallsToTheCollectorAndIsPotted) {
    ASSERT_TRUE(BuildOnPocketLine(5));
    BallCtlBase* ball = BallNumber(5);
    Shoot(kToRightTop * 14);
    for (int i = 0; i < 200 && events.empty(); ++i)
        Frame(kStep);
    ASSERT_EQ(events, std::vector<GameEvent>{GameEvent::TargetBallIntoBag});
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(parameters[0].ballCtl, ball);
    EXPECT_EQ(parameters[0].bagCtl->bagType, BagType::RightTop);
    // The drop has begun: on the potted layer, not yet potted.
    EXPECT_EQ(ball->gameObject()->layer(), TableLayers::IntoBag);
    EXPECT_FALSE(ball->Ball()->IntoBag);

    RunUntilRest();
    EXPECT_TRUE(ball->Ball()->IntoBag);
    EXPECT_LT(ball->transform()->position().y, -1.5f);
    EXPECT_EQ(numbers, std::vector<int>{5});
    EXPECT_FALSE(game->MainBallCtl->Ball()->IntoBag);
}

TEST_F(PocketTest, TheBlackBallIsPottedWithoutTheDuelEvent) {
    ASSERT_TRUE(BuildOnPocketLine(8));
    Shoot(kToRightTop * 14);
    RunUntilRest();
    EXPECT_TRUE(BallNumber(8)->Ball()->IntoBag);
    EXPECT_EQ(events, std::vector<GameEvent>{GameEvent::TargetBallIntoBag});
    EXPECT_TRUE(numbers.empty());
}

TEST_F(PocketTest, TheCueBallRaisesItsOwnEventAndIsStoppedOnTheCollector) {
    ASSERT_TRUE(BuildStage(MakeStage({{0, kCueSpot.x, kCueSpot.z}, {3, -10, -3}})));
    Shoot(kToRightTop * 12);
    RunUntilRest();
    EXPECT_EQ(events, std::vector<GameEvent>{GameEvent::MainBallIntoBag});
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(parameters[0].ballCtl, game->MainBallCtl.Get());
    EXPECT_TRUE(game->MainBallCtl->Ball()->IntoBag);
    EXPECT_LT(game->MainBallCtl->rgd->velocity().magnitude(), 0.5f);
}

TEST_F(PocketTest, AReardStageNeverTakesTheCueBall) {
    ASSERT_TRUE(BuildStage(MakeStage({{0, kCueSpot.x, kCueSpot.z}, {3, -10, -3}}, StageType::RewardStage)));
    Shoot(kToRightTop * 12);
    RunUntilRest();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(game->MainBallCtl->Ball()->IntoBag);
    // It bounced off the rail behind the pocket and stays on the table.
    EXPECT_FALSE(Tools::OutTable(game->MainBallCtl->transform()->position()));
}

class ClosedPockets : public MatchTableState {
  public:
    using MatchTableState::MatchTableState;
    bool IsForbidenBag(BagType) const override { return true; }
};

TEST_F(PocketTest, AClosedPocketLetsBallsThroughUntouched) {
    // The table reads the controller's state, but with every pocket closed.
    auto closed = std::make_shared<ClosedPockets>(*game);
    engine::Ref<GameCtl> alive(game);
    TableMatchState::Install(
        [closed, alive]() -> TableMatchState* { return alive ? closed.get() : nullptr; });
    ASSERT_TRUE(BuildOnPocketLine(5));
    Shoot(kToRightTop * 14);
    RunUntilRest();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(BallNumber(5)->Ball()->IntoBag);
    EXPECT_NE(BallNumber(5)->gameObject()->layer(), TableLayers::IntoBag);
}

TEST_F(PocketTest, BallsPushedInWhileAimingAreHiddenAtOnceWithoutEvents) {
    ASSERT_TRUE(BuildStage(MakeStage({{0, kCueSpot.x, kCueSpot.z}, {4, 12, 5}})));
    // Outside a shot (Operate): the balls roll in without a Power.
    BallCtlBase* ball = BallNumber(4);
    ball->rgd->SetVelocity(kToRightTop * 10);
    game->MainBallCtl->rgd->SetVelocity(kToRightTop * 10);
    Run(1.0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ball->gameObject()->activeSelf());
    ASSERT_TRUE(ball->Ball());
    EXPECT_TRUE(ball->Ball()->IntoBag);
    EXPECT_TRUE(ball->IsSleep());
    // The cue ball is put back where its record stands, ready for the next shot.
    EXPECT_TRUE(game->MainBallCtl->gameObject()->activeSelf());
    EXPECT_FALSE(game->MainBallCtl->Ball()->IntoBag);
    EXPECT_LT(Vector3::Distance(game->MainBallCtl->transform()->position(), kCueSpot), 0.01f);
}

TEST(PocketDrop, SoundAndTimeFollowTheSpeed) {
    EXPECT_FLOAT_EQ(BallCtlBase::DropTime(10), 0.05f);
    EXPECT_FLOAT_EQ(BallCtlBase::DropTime(1), 0.5f);
    EXPECT_FLOAT_EQ(BallCtlBase::DropTime(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(BallCtlBase::DropTime(0), 0.5f);
    EXPECT_EQ(BallCtlBase::IntoBagSE(0), SE::inpocket_01);
    EXPECT_EQ(BallCtlBase::IntoBagSE(149.9f), SE::inpocket_03);
    EXPECT_EQ(BallCtlBase::IntoBagSE(300), SE::inpocket_07);
    EXPECT_EQ(BallCtlBase::IntoBagSE(5000), SE::inpocket_07);
}

}  // namespace
