// Touch aiming with injected pointer input on a built stage: drags turn the cue about the cue ball,
// taps on a ball or on the cloth swing the aim there, and presses on the interface do neither.
#include <gtest/gtest.h>

#include <string>

#include "TouchMatch.h"
#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/res/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "match/MatchHooks.h"
#include "table/TableCtl.h"
#include "table/touch/TableBottom.h"
#include "table/touch/TouchCtl.h"
#include "table/touch/TouchTemplates.h"

namespace {

using engine::InputInjector;
using engine::Vector2;
using engine::Vector3;

class TouchAimTest : public test::TouchMatch {
  protected:
    TouchCtl& Touch() const { return *Game().GetComponentInChildren<TouchCtl>(); }
    // From a cloth point right of the cue ball, `pixels` straight up the screen (down when negative).
    void DragUp(float pixels, int steps = 10) {
        const Vector2 from = Screen({-4, 0, -2});
        InputInjector::Drag(from, from + Vector2(0, pixels), steps);
        Frames(steps + 3);
    }
};

TEST_F(TouchAimTest, ADragTurnsTheCueInTheFingersSenseByDistanceTimesSpeed) {
    Begin({0, 0, -1});
    // Off every ball the speed is 0.12: 150 screen units make 150 x 50 x 0.12 x dt degrees.
    const float offBall = 150 * 50 * 0.12f * FrameTime();
    double before = ScreenAngle();
    DragUp(150);
    // Right of the ball and upwards: the finger turns counter-clockwise, and so does the cue.
    EXPECT_NEAR(ScreenAngle() - before, offBall, 1e-3);
    before = ScreenAngle();
    DragUp(-150);
    EXPECT_NEAR(ScreenAngle() - before, -offBall, 1e-3);
    EXPECT_EQ(Count(GameEvent::TouchDown), 2);
    EXPECT_EQ(Count(GameEvent::TouchUp), 2);
    // One step each frame the button is held, the press's frame included; a drag is no tap.
    EXPECT_EQ(Count(GameEvent::TouchMove), 2 * 11);
    EXPECT_EQ(Count(GameEvent::TouchClick), 0);

    // On a ball the speed is 0.12 over the cast distance to it.
    Cue().SetPowDire((BallPosition(1) - CueBall()).normalized(), true);
    engine::RaycastHit hit;
    ASSERT_TRUE(Cue().HasColliderBall(hit));
    const float onBall = 90 * 50 * (0.12f / hit.distance) * FrameTime();
    before = ScreenAngle();
    DragUp(90);
    EXPECT_NEAR(ScreenAngle() - before, onBall, onBall * 0.005f);

    // While the cue ball is placed by hand nothing turns.
    EventMgr::Tigger(GameEvent::FreeBallTouchDown);
    before = ScreenAngle();
    DragUp(150);
    EXPECT_DOUBLE_EQ(ScreenAngle(), before);
}

TEST_F(TouchAimTest, APressThatStartsOnTheInterfaceNeitherTurnsNorAims) {
    Begin({0, 0, -1});
    auto joystick = engine::Resources::Load<engine::GameObject>(TouchTemplatePaths::AimingPoint);
    ASSERT_TRUE(joystick);
    engine::GameObject* stick = engine::Instantiate(joystick.get(), Panel());
    // Over the cloth left of the cue ball.
    engine::ui::RectOf(stick)->SetAnchoredPosition(Screen({-11, 0, -3}) - Vector2(540, 960));
    const Vector2 presses[] = {{540, 960} /* the power slider */, Screen({-11, 0, -3}) /* the joystick */};
    for (const Vector2& at : presses) {
        const Vector3 aim = Cue().PowDire;
        InputInjector::Drag(at, at + Vector2(0, 150), 10);
        Frames(13);
        InputInjector::Tap(at);
        Frames(20);
        EXPECT_EQ(Cue().PowDire, aim) << at.x << ", " << at.y;
        EXPECT_EQ(Touch().currentTouchDownType, TouchDownType::UI);
    }
    EXPECT_EQ(Count(GameEvent::TouchClick), 0);
}

TEST_F(TouchAimTest, ATapOnABallSwingsTheAimToItOnlyWhileTheShotIsBeingAimed) {
    Begin({1, 0, -1});
    const Vector3 aim = Cue().PowDire;
    const Vector3 toBall2{0, 0, 1};
    // The tutorial holding taps: nothing.
    Game().isClickTableSetPowerDire = false;
    InputInjector::Tap(Screen(BallPosition(2)));
    Frames(20);
    EXPECT_EQ(Cue().PowDire, aim);
    Game().isClickTableSetPowerDire = true;

    const double start = ScreenAngle();
    InputInjector::Tap(Screen(BallPosition(2)));
    Frames(4);
    // Under way, with touch aiming still allowed.
    EXPECT_GT(ScreenAngle(), start + 1);
    EXPECT_FALSE(Cue().PowDire == toBall2);
    EXPECT_TRUE(Touch().isCanControl);
    Frames(8);
    EXPECT_EQ(Cue().PowDire, toBall2);
    EXPECT_EQ(Count(GameEvent::TouchClick), 2);
    EXPECT_TRUE(engine::GameObject::Find("ParticleEffect_10013(Clone)"));

    // While the balls roll the ball's own tap target still hears the press, and aims nothing.
    Shoot({0, 0, -1}, 10);
    ASSERT_EQ(Game().GameState, GameState::Active);
    InputInjector::Tap(Screen(BallPosition(2)));
    Frames(20);
    EXPECT_EQ(Cue().PowDire, Vector3(0, 0, -1));
}

TEST_F(TouchAimTest, ATapOnTheClothSwingsTheAimToThePointWithTouchLockedMeanwhile) {
    Begin({1, 0, -1});
    const Vector3 point{-4, 0, 3};
    const Vector3 toPoint = Vector3(4, 0, 3).normalized();
    InputInjector::Tap(Screen(point));
    Frames(4);
    EXPECT_FALSE(Touch().isCanControl);
    EXPECT_FALSE(Cue().PowDire == toPoint);
    Frames(8);
    EXPECT_EQ(Cue().PowDire, toPoint);
    EXPECT_TRUE(Touch().isCanControl);

    // Along the aim already: nothing changes and nothing is locked.
    InputInjector::Tap(Screen(CueBall() + toPoint * 3));
    Frame();
    Frame();
    EXPECT_TRUE(Touch().isCanControl);
    EXPECT_EQ(Count(GameEvent::TouchClick), 2);
}

TEST_F(TouchAimTest, APressOnTheClothIsATapUntilItMovesMoreThanATenthOfAScreenUnit) {
    Begin({1, 0, -1});
    const Vector3 point{-4, 0, 3};
    const Vector3 toPoint = Vector3(4, 0, 3).normalized();
    struct Case {
        float move;
        bool aimsAtPoint;
    };
    for (const Case& c : {Case{0.05f, true}, Case{5.0f, false}}) {
        Cue().SetPowDire(Vector3(1, 0, -1).normalized(), true);
        const Vector2 at = Screen(point);
        InputInjector::Press(at);
        Frame();
        InputInjector::Move(at + Vector2(0, c.move));
        Frame();
        InputInjector::Release();
        Frames(15);
        EXPECT_EQ(Cue().PowDire == toPoint, c.aimsAtPoint) << c.move;
        if (!c.aimsAtPoint) {
            EXPECT_FALSE(Cue().PowDire == Vector3(1, 0, -1).normalized());
        }
    }
}

TEST_F(TouchAimTest, TouchClickIgnoreSwallowsExactlyOneTap) {
    Begin({1, 0, -1});
    const Vector3 toPoint = Vector3(4, 0, 3).normalized();
    EventMgr::Tigger(GameEvent::TouchClickIgnore);
    InputInjector::Tap(Screen({-4, 0, 3}));
    Frames(15);
    EXPECT_EQ(Cue().PowDire, Vector3(1, 0, -1).normalized());
    EXPECT_EQ(Count(GameEvent::TouchClick), 1);
    InputInjector::Tap(Screen({-4, 0, 3}));
    Frames(15);
    EXPECT_EQ(Cue().PowDire, toPoint);
}

TEST_F(TouchAimTest, TouchIsLockedByTheShotAndFromOutside) {
    Begin({0, 0, -1});
    for (GameEvent lock : {GameEvent::Power, GameEvent::StopTouch}) {
        EventMgr::Tigger(lock);
        const double before = ScreenAngle();
        DragUp(150);
        EXPECT_DOUBLE_EQ(ScreenAngle(), before);
        EventMgr::Tigger(lock == GameEvent::Power ? GameEvent::AllBallStop : GameEvent::StartTouch);
        DragUp(150);
        EXPECT_GT(ScreenAngle(), before + 1);
    }
}

}  // namespace

namespace {

TEST_F(TouchAimTest, OnTheAITurnOfADuelTouchesAreIgnored) {
    PutStages(StageType::AI, {MakeStage(kStage, StageType::AI, {{0, -8, 0}, {1, 4, 0}, {2, -8, 5}})});
    ASSERT_TRUE(StartStage(StageType::AI, kStage));
    RunSeconds(0.5);
    bool playerRound = false;
    MatchHooks::Instance().AIFrame.isPlayerRound = [&playerRound] { return playerRound; };
    Cue().SetPowDire({0, 0, -1}, true);
    const double before = ScreenAngle();
    DragUp(150);
    EXPECT_DOUBLE_EQ(ScreenAngle(), before);
    EXPECT_EQ(Count(GameEvent::TouchDown), 0);
    playerRound = true;
    DragUp(150);
    EXPECT_GT(ScreenAngle(), before + 1);
}

}  // namespace

namespace {

// Nothing in the game connects the cloth's own operations; called as a scene would bind them.
TEST_F(TouchAimTest, TheClothsOwnOperationsTapToAimAndDragAlongALockedAxis) {
    Begin({0, 0, -1});
    TableBottom* cloth = Game().TableCtl->tableBottom.Get();
    ASSERT_TRUE(cloth && cloth->touchDrag);
    // Pressed right of and above the cue: a sideways drag turns against the finger's x.
    InputInjector::MouseMove(Screen({-4, 0, 3}));
    Frame();
    engine::ui::PointerEventData press(nullptr);
    cloth->OnPointerDown(press);
    EXPECT_TRUE(cloth->x_right);
    EXPECT_FALSE(cloth->z_left);
    engine::RaycastHit hit;
    Cue().HasColliderBall(hit);
    const double expected = -(10 * 0.2) * 2 / std::max(hit.distance / 3.5, 0.8);
    const double before = ScreenAngle();
    cloth->DragCall({10, 1, 0});
    EXPECT_EQ(cloth->dire, TableBottom::Dire::Vertical);
    EXPECT_NEAR(before - ScreenAngle(), expected, 1e-3);
    // The release of a drag aims nothing and frees the axis.
    const Vector3 dragged = Cue().PowDire;
    press.pointerCurrentRaycast.worldPosition = {-4, -0.5f, 3};
    cloth->OnPointerUp(press);
    Frames(15);
    EXPECT_EQ(Cue().PowDire, dragged);
    EXPECT_EQ(cloth->dire, TableBottom::Dire::None);
    // A tap swings the aim to the point under it.
    cloth->OnPointerDown(press);
    cloth->OnPointerUp(press);
    Frames(15);
    EXPECT_EQ(Cue().PowDire, Vector3(4, 0, 3).normalized());
}

}  // namespace
