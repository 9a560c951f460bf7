// The small companions of the balls: follow markers, trails, the highlight and the scene components
// that follow the cue ball, turn objects or keep the first ball in the camera's group.
#include <gtest/gtest.h>

#include "core/EventMgr.h"
#include "support/TableFixture.h"
#include "table/balls/BallCompanions.h"
#include "table/balls/BallFollowCtl.h"
#include "table/balls/TargetBallCtl.h"
#include "table/balls/TargetGroupCtl.h"

namespace {

using engine::Vector3;

class BallCompanionsTest : public test::TableTest {};

// The marker takes x and z from its ball and keeps its own height of -0.42, so ball 3 laid out at
// (4, 2) expects (4, -0.42, 2).
TEST_F(BallCompanionsTest, FollowMarkersStandUnderTheirBallsAndGoWithThem) {
    ASSERT_TRUE(BuildStage(MakeStage({{0, -10, 0}, {3, 4, 2}})));
    BallCtlBase* ball = BallNumber(3);
    ASSERT_TRUE(ball->BallFollowCtl());
    engine::Transform* marker = ball->BallFollowCtl()->transform();
    EXPECT_EQ(marker->parent(), game->ballFollowContainer.Get());
    EXPECT_EQ(marker->position(), Vector3(4, -0.42f, 2));
    ball->SetPos({6, 0, -1});
    Frame(kStep);
    EXPECT_EQ(marker->position(), Vector3(6, -0.42f, -1));

    // While the ball rests the marker is left alone; it goes back under the ball after the ball's
    // parent, the marker's parent or the marker itself moved.
    Frames(3, kStep);
    EXPECT_EQ(marker->position(), Vector3(6, -0.42f, -1));
    engine::Transform* ballParent = ball->transform()->parent();
    ASSERT_TRUE(ballParent);
    const Vector3 ballParentAt = ballParent->position();
    // The ball keeps its local position, but its world x goes from 6 to 7, so the marker has to
    // notice a move that came through the parent.
    ballParent->SetPosition(ballParentAt + Vector3(1, 0, 0));
    Frame(kStep);
    EXPECT_EQ(marker->position(), Vector3(7, -0.42f, -1));
    // Putting the parent back and running a frame returns the marker to x 6, so the next step
    // tests the container's move alone.
    ballParent->SetPosition(ballParentAt);
    Frame(kStep);
    const Vector3 containerAt = game->ballFollowContainer->position();
    // The container carries the marker from z -1 to 1; the next frame must bring it back under the
    // ball, which did not move.
    game->ballFollowContainer->SetPosition(containerAt + Vector3(0, 0, 2));
    Frame(kStep);
    EXPECT_EQ(marker->position(), Vector3(6, -0.42f, -1));
    marker->SetPosition({0, 0, 0});
    Frame(kStep);
    EXPECT_EQ(marker->position(), Vector3(6, -0.42f, -1));

    // A boss preview asks for another parent before the ball is bound.
    engine::GameObject* preview = engine::GameObject::Create("Preview");
    EventMgr::Tigger(GameEvent::BossBallsPreview, preview->transform());
    // Binds the ball again to its own data, after the event, so that the marker lands under the
    // preview object instead of the usual container.
    ball->Init(ball->Ball());
    EXPECT_EQ(ball->BallFollowCtl()->transform()->parent(), preview->transform());
    EXPECT_FALSE(ball->flag);

    // The marker is held through a Ref because it is reached through the ball, which is gone by
    // the time of the check. A Ref tests false once its object is destroyed.
    engine::Ref<engine::GameObject> markerObject = ball->BallFollowCtl()->gameObject();
    engine::Destroy(ball->gameObject());
    Frames(2, kStep);
    EXPECT_FALSE(markerObject);
}

TEST_F(BallCompanionsTest, TheCueBallWearsTheEquippedTrailAndTheHighlightIgnoresTheSpin) {
    ASSERT_TRUE(BuildStage(MakeStage({{0, -10, 0}, {2, 4, 2}})));
    auto* cue = game->MainBallCtl.Get();
    EXPECT_FALSE(cue->trailingEffect);
    // The id has to be stored before the event, which makes the cue ball put on the trail. Id 2
    // gives trailer02, and the (Clone) ending shows that it is an instance.
    UserDataMgr::PlayerData()->NowTrailingID = 2;
    EventMgr::Tigger(GameEvent::PO_SetTrailing);
    ASSERT_TRUE(cue->trailingEffect);
    EXPECT_EQ(cue->trailingEffect->name(), "trailer02(Clone)");
    EXPECT_EQ(cue->trailingEffect->transform()->parent(), cue->transform());

    // The cast is unchecked and relies on ball 2 being a target ball, not the cue ball.
    auto* target = static_cast<TargetBallCtl*>(BallNumber(2));
    target->transform()->SetRotation(engine::Quaternion::Euler(0, 45, 0));
    target->ShowTargetEffect();
    ASSERT_TRUE(target->targetEffect);
    EXPECT_EQ(target->targetEffect->name(), "ctest");
    const engine::Quaternion initial = target->initQuaternion;
    // The ball turns from (0, 45, 0) to (30, 100, 0) between the two shows. A highlight that
    // turned along with it would miss initQuaternion by far more than the 0.01 allowed.
    target->transform()->SetRotation(engine::Quaternion::Euler(30, 100, 0));
    target->HideTargetEffect();
    EXPECT_FALSE(target->targetEffect->activeSelf());
    target->ShowTargetEffect();
    EXPECT_TRUE(target->targetEffect->activeSelf());
    EXPECT_LT(engine::Quaternion::Angle(target->targetEffect->transform()->rotation(), initial), 0.01f);
    target->DestoryTargetEffect();
    Frame(kStep);
    EXPECT_FALSE(target->targetEffect);
}

TEST_F(BallCompanionsTest, SceneComponentsFollowTheCueBallTurnAndTrackTheFirstBall) {
    ASSERT_TRUE(BuildStage(MakeStage({{0, -10, 3}, {1, 4, 2}})));
    engine::GameObject* go = engine::GameObject::Create("Companions");
    go->AddComponent<FollowMainBall>();
    auto* rotate = go->AddComponent<RotateCtl>();
    rotate->speed = 2;
    auto* group = go->AddComponent<CameraTargetGroup>();
    // The tracked ball goes into index 1, so the list needs two entries before the first event
    // arrives.
    group->m_Targets.resize(2);
    go->AddComponent<TargetGroupCtl>()->ctg = group;
    Frames(3, kStep);
    EXPECT_EQ(go->transform()->position(), Vector3(-10, 0, 3));
    // Speed 2 over three frames turns the object by -6 about z, which eulerAngles reports as 354.
    EXPECT_NEAR(go->transform()->eulerAngles().z, 360 - 6, 1e-3f);

    auto* first = static_cast<TargetBallCtl*>(BallNumber(1));
    EventMgr::Tigger(GameEvent::MainBallHitFirstBall, first);
    EXPECT_EQ(group->m_Targets[1].target.Get(), first->transform());
    // The same event with a number instead of a ball must leave the tracked target as it was.
    EventMgr::Tigger(GameEvent::MainBallHitFirstBall, 5);
    EXPECT_EQ(group->m_Targets[1].target.Get(), first->transform());
    // The end of the shot empties the slot, so the group does not keep the ball into the next one.
    EventMgr::Tigger(GameEvent::PowerEnd);
    EXPECT_FALSE(group->m_Targets[1].target);
}

}  // namespace
