// Trick-shot gold and the last-ball slow motion with its camera in the headless match.
#include <gtest/gtest.h>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kit/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "map/MapTools.h"
#include "match/aids/LastGoalCameraFunction.h"
#include "match/aids/SpecialGoalFunction.h"
#include "support/HeadlessMatch.h"
#include "support/LookFixture.h"
#include "table/balls/BallCtlBase.h"
#include "table/lines/LineCtl.h"
#include "ui/ResMgr.h"

namespace {

using engine::Vector3;
using test::HeadlessMatch;

class SlowMotionTest : public HeadlessMatch {
  protected:
    SlowMotionTest() {
        PutStages(StageType::NormalThreeStar,
                  {MakeStage(9641, StageType::NormalThreeStar, {{0, -8, 0}, {1, -3, 0.3f}}),
                   MakeStage(9642, StageType::NormalThreeStar, {{0, -8, 0}, {1, -3, 0.3f}, {2, -10, -5}})});
        PutStages(StageType::Normal, {MakeStage(9643, StageType::Normal, {{0, -8, 0}, {1, -3, 0.3f}})});
    }
    // Struck at the last target ball; framed up to the cue ball's first contact.
    void StrikeAtTheBall() {
        // The aim point that the locking-ball aid stores lives on from stage to stage (and from test
        // to test of a process) until an aim line meets a cushion: the target ball's spot here.
        LineCtl::vector = {-3, 0, 0.3f};
        RunSeconds(0.5);
        Shoot({1, 0, 0.06f}, 40);
        ASSERT_TRUE(WaitFor(GameEvent::MainBallCrashFirstBall, 5));
    }
};

TEST_F(SlowMotionTest, TheLastBallsFirstContactSlowsTheGameUntilTheRestThenNormalSpeedAndStep) {
    const float configured = engine::Time::fixedDeltaTime();
    ASSERT_TRUE(StartStage(StageType::NormalThreeStar, 9641));
    StrikeAtTheBall();
    Frame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.005f);
    EXPECT_GE(Count(GameEvent::OpenSlowBall), 1);
    EXPECT_EQ(Count(GameEvent::SetTimeScale), 1);
    ASSERT_TRUE(ResMgr::Instance()->VirtualCamera);
    EXPECT_TRUE(ResMgr::Instance()->VirtualCamera->activeSelf()) << "the perspective view is on";
    EXPECT_TRUE(Game().cameraCopy);

    // The skip button ends the slow part of the shot; the view stays until the rest.
    EventMgr::Tigger(GameEvent::OpenSlowBall, false);
    Frame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), configured);
    EXPECT_TRUE(ResMgr::Instance()->VirtualCamera->activeSelf());
    ASSERT_TRUE(WaitFor(GameEvent::AllBallStop));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), configured) << "the engine's step, not 0.025";
    EXPECT_FALSE(ResMgr::Instance()->VirtualCamera->activeSelf());
    EXPECT_FALSE(Game().cameraCopy);
}

TEST_F(SlowMotionTest, AShotComingToRestWhileSlowReturnsToNormalSpeed) {
    const float configured = engine::Time::fixedDeltaTime();
    ASSERT_TRUE(StartStage(StageType::NormalThreeStar, 9641));
    StrikeAtTheBall();
    Frame();
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    // The rest as the controller reports it, while still slow.
    EventMgr::Tigger(GameEvent::AllBallStop);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), configured);
}

TEST_F(SlowMotionTest, AStageLeftInSlowMotionLeavesTheGameAtNormalSpeed) {
    const float configured = engine::Time::fixedDeltaTime();
    ASSERT_TRUE(StartStage(StageType::NormalThreeStar, 9641));
    StrikeAtTheBall();
    Frame();
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    Game().ClearStage();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), configured);
}

TEST_F(SlowMotionTest, NoSlowMotionWithTwoTargetBallsLeftOrOutsideThreeStarStages) {
    for (auto [type, id] :
         {std::pair{StageType::NormalThreeStar, 9642}, std::pair{StageType::Normal, 9643}}) {
        ASSERT_TRUE(StartStage(type, id));
        StrikeAtTheBall();
        Frame();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << id;
        EXPECT_EQ(Count(GameEvent::SetTimeScale), 0) << id;
        Game().ClearStage();
    }
}

TEST_F(SlowMotionTest, TheLastBallsStrikeOpensTheNearestCameraPositionTheLowerOnATie) {
    const std::vector<Vector3> points = LastGoalCameraFunction::CameraPoints();
    EXPECT_EQ(LastGoalCameraFunction::Nearest(points, {-15.5f, 12.8f, 0}), 0);
    EXPECT_EQ(LastGoalCameraFunction::Nearest(points, {15.5f, 12.8f, 0}), 2);
    EXPECT_EQ(LastGoalCameraFunction::Nearest(points, {0, 0, 0}), 1);
    EXPECT_EQ(LastGoalCameraFunction::Nearest(points, {-14, 0, -7}), 5);

    ASSERT_TRUE(StartStage(StageType::NormalThreeStar, 9641));
    EventMgr::Tigger(GameEvent::LastBallPower, Vector3(15.5f, 12.8f, 0));
    const auto& items = ResMgr::Instance()->vitrualCameraList;
    ASSERT_EQ(items.size(), 6u);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->activeSelf(), i == 2) << i;
}

TEST_F(SlowMotionTest, ThePerspectiveViewLooksFromThePositionTheStrikeOpenedThroughItsLens) {
    ASSERT_TRUE(StartStage(StageType::NormalThreeStar, 9641));
    StrikeAtTheBall();
    Frame();
    const Vector3* aim = nullptr;
    for (const Entry& entry : Timeline())
        if (entry.event == GameEvent::LastBallPower) aim = std::any_cast<Vector3>(&entry.payload);
    ASSERT_NE(aim, nullptr);
    const int chosen = LastGoalCameraFunction::Nearest(LastGoalCameraFunction::CameraPoints(), *aim);
    ASSERT_NE(chosen, 0) << "a fixture whose shot opens another position than the first";
    engine::GameObject* item = ResMgr::Instance()->vitrualCameraList[static_cast<size_t>(chosen)].Get();
    ASSERT_TRUE(item->activeInHierarchy());
    auto* lens = item->GetComponent<engine::kit::VirtualCamera>();
    ASSERT_NE(lens, nullptr);
    ASSERT_TRUE(Game().cameraCopy);
    engine::Camera* view = Game().cameraCopy.Get();

    // From the first frame of the view on (cut to, not flown from the table camera above), and the
    // lens narrowing with the slow motion.
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_LT(Vector3::Distance(view->transform()->position(), item->transform()->position()), 1e-4f);
        EXPECT_LT(engine::Quaternion::Angle(view->transform()->rotation(), item->transform()->rotation()),
                  0.01f);
        EXPECT_FLOAT_EQ(view->fieldOfView, lens->fieldOfView);
        Frame();
    }
    EXPECT_LT(lens->fieldOfView, 60);
    EXPECT_FALSE(view->orthographic);
    ASSERT_TRUE(WaitFor(GameEvent::AllBallStop));
    EXPECT_FALSE(Game().cameraCopy);
}

TEST_F(SlowMotionTest, TrickShotsPayTheirGoldAtOnceAndTheStageCountsIt) {
    ASSERT_TRUE(StartStage(StageType::NormalThreeStar, 9642));
    auto* trick = Game().GetComponent<SpecialGoalFunction>();
    ASSERT_NE(trick, nullptr);
    int total = 0;
    for (auto [event, gold] : {std::pair{GameEvent::BarbBall, 150}, std::pair{GameEvent::RelayBall, 100},
                               std::pair{GameEvent::ManyBall, 200}, std::pair{GameEvent::TurnOverBall, 0},
                               std::pair{GameEvent::HollowBall, 0}}) {
        const double before = UserDataMgr::GetGold();
        EventMgr::Tigger(event);
        EXPECT_EQ(UserDataMgr::GetGold() - before, gold) << static_cast<int>(event);
        total += gold;
        EXPECT_EQ(trick->SpecialBallTotalGold(), total);
    }
    Game().ClearStage();
    EXPECT_EQ(trick->SpecialBallTotalGold(), 0);
}

// The last ball as the player sees it under Xvfb: the table from above while aiming
// ("match_lastball_aim.png"), then the perspective view from the opened camera position
// ("match_lastball_view.png").
class SlowMotionLook : public test::LookFixture<SlowMotionTest> {};

TEST_F(SlowMotionLook, TheLastBallIsSeenFromTheSideOfTheTable) {
    MapTools::SetMapShown(false);  // as a map node's start hides it
    ASSERT_TRUE(StartStage(StageType::NormalThreeStar, 9641));
    RunSeconds(0.5);
    test::Picture aim = capture.Shot("match_lastball_aim");
    StrikeAtTheBall();
    Frames(20);
    test::Picture view = capture.Shot("match_lastball_view");
    ASSERT_FALSE(aim.empty());
    ASSERT_FALSE(view.empty());
    // The yellow target ball where the perspective camera puts it, close up: a disc several times
    // the size it has from above (about 20 pixels across).
    const std::vector<BallCtlBase*> left = Game().GetTableAllTargetBall();
    ASSERT_EQ(left.size(), 1u);
    ASSERT_TRUE(Game().cameraCopy);
    const Vector3 screen = Game().cameraCopy->WorldToScreenPoint(left.front()->transform()->position());
    const test::WindowCapture::Pixel centre = capture.PixelOf({screen.x, screen.y});
    const int yellow = view.Count(
        centre.x - 40, centre.y - 40, centre.x + 40, centre.y + 40,
        [](const std::uint8_t* p) { return p[0] > 120 && p[1] > 90 && p[2] < 60 && p[0] > p[2] + 90; });
    EXPECT_GT(yellow, 900) << "around " << centre.x << ", " << centre.y << " of " << view.width << " x "
                           << view.height;
}

}  // namespace
