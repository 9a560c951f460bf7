// Touch aiming with injected pointer input on a built stage: drags turn the cue about the cue ball,
// taps on a ball or on the cloth swing the aim there, and presses on the interface do neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TouchMatch.h"
#include "ai/duel/AIFrame.h"
#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/res/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "hud/panel/GamePanel.h"
#include "table/TableCtl.h"
#include "table/touch/TableBottom.h"
#include "table/touch/TouchCtl.h"
#include "table/touch/TouchTemplates.h"

namespace {

using engine::InputInjector;
using engine::Vector2;
using engine::Vector3;

// A point of the cloth up and to the left of the cue ball on the screen, and the aim towards it.
const Vector3 kClothPoint{-4, 0, 7};
const Vector3 kToClothPoint = Vector3(4, 0, 3).normalized();
const Vector3 kUpLeft = Vector3(1, 0, 1).normalized();

class TouchAimTest : public test::TouchMatch {
  protected:
    TouchCtl& Touch() const { return *Game().GetComponentInChildren<TouchCtl>(); }
    // From the cloth left of the cue ball on the screen, `pixels` straight down: counter-clockwise
    // around the ball (clockwise when negative).
    void DragAround(float pixels, int steps = 10) {
        const Vector2 from = NearCueBall({-100, 0});
        InputInjector::Drag(from, from - Vector2(0, pixels), steps);
        Frames(steps + 3);
    }
    // Whether the aim's screen angle lies strictly between two others.
    bool AimBetween(const Vector3& a, const Vector3& b) const {
        const double lo = std::min(ScreenAngle(a), ScreenAngle(b)),
                     hi = std::max(ScreenAngle(a), ScreenAngle(b));
        return ScreenAngle() > lo + 1 && ScreenAngle() < hi - 1;
    }
};

TEST_F(TouchAimTest, ADragTurnsTheCueInTheFingersSenseByDistanceTimesSpeed) {
    Begin({0, 0, 1});
    // Off every ball the speed is 0.12: 150 screen units make 150 x 50 x 0.12 x dt degrees.
    const double offBall = 150 * 50 * 0.12f * FrameTime();
    double before = ScreenAngle();
    DragAround(150);
    // The finger turns counter-clockwise around the ball, and so does the cue.
    EXPECT_NEAR(TurnedSince(before), offBall, 1e-3);
    before = ScreenAngle();
    DragAround(-150);
    EXPECT_NEAR(TurnedSince(before), -offBall, 1e-3);
    EXPECT_EQ(Count(GameEvent::TouchDown), 2);
    EXPECT_EQ(Count(GameEvent::TouchUp), 2);
    // One step each frame the button is held, the press's frame included; a drag is no tap.
    EXPECT_EQ(Count(GameEvent::TouchMove), 2 * 11);
    EXPECT_EQ(Count(GameEvent::TouchClick), 0);

    // On a ball the speed is 0.12 over the cast distance to it.
    Cue().SetPowDire((BallPosition(1) - CueBall()).normalized(), true);
    engine::RaycastHit hit;
    ASSERT_TRUE(Cue().HasColliderBall(hit));
    const double onBall = 90 * 50 * (0.12f / hit.distance) * FrameTime();
    before = ScreenAngle();
    DragAround(90);
    EXPECT_NEAR(TurnedSince(before), onBall, onBall * 0.005);

    // While the cue ball is placed by hand nothing turns.
    EventMgr::Tigger(GameEvent::FreeBallTouchDown);
    before = ScreenAngle();
    DragAround(150);
    EXPECT_DOUBLE_EQ(TurnedSince(before), 0);
}

TEST_F(TouchAimTest, APressThatStartsOnTheInterfaceNeitherTurnsNorAims) {
    Begin({0, 0, 1});
    // A second joystick over the cloth near the cue ball, so that the cloth lies under the press.
    auto joystick = engine::Resources::Load<engine::GameObject>(TouchTemplatePaths::AimingPoint);
    ASSERT_TRUE(joystick);
    engine::GameObject* stick = engine::Instantiate(joystick.get(), Panel());
    const Vector2 overCloth = NearCueBall({-120, 200});
    engine::ui::RectOf(stick)->SetAnchoredPosition(overCloth - Vector2(540, 960));
    auto* panel = dynamic_cast<GamePanel*>(UIMgr::Instance()->GamePanel.Get());
    ASSERT_TRUE(panel && panel->powerSlotCtl);
    // Moves the slider would not shoot with and the roller would not turn the cue with.
    struct Press {
        Vector2 at;
        Vector2 move;
    };
    const Press presses[] = {{UIScreen(*panel->powerSlotCtl), {150, 0}},
                             {UIScreen(Stick()), {0, 150}},
                             {UIScreen(Roller()), {0, 150}},
                             {overCloth, {0, 150}}};
    for (const auto& [at, move] : presses) {
        const Vector3 aim = Cue().PowDire;
        InputInjector::Drag(at, at + move, 10);
        Frames(13);
        InputInjector::Tap(at);
        Frames(20);
        EXPECT_EQ(Cue().PowDire, aim) << at.x << ", " << at.y;
        EXPECT_EQ(Touch().currentTouchDownType, TouchDownType::UI) << at.x << ", " << at.y;
    }
    EXPECT_EQ(Count(GameEvent::TouchClick), 0);
}

TEST_F(TouchAimTest, ATapOnABallSwingsTheAimToItOnlyWhileTheShotIsBeingAimed) {
    Begin(kUpLeft);
    const Vector3 toBall2{0, 0, -1};
    // The tutorial holding taps: nothing.
    Game().isClickTableSetPowerDire = false;
    InputInjector::Tap(Screen(BallPosition(2)));
    Frames(20);
    EXPECT_EQ(Cue().PowDire, kUpLeft);
    Game().isClickTableSetPowerDire = true;

    InputInjector::Tap(Screen(BallPosition(2)));
    Frames(4);
    // Under way, with touch aiming still allowed.
    EXPECT_TRUE(AimBetween(kUpLeft, toBall2));
    EXPECT_TRUE(Touch().isCanControl);
    Frames(8);
    EXPECT_EQ(Cue().PowDire, toBall2);
    EXPECT_EQ(Count(GameEvent::TouchClick), 2);
    EXPECT_TRUE(engine::GameObject::Find("ParticleEffect_10013(Clone)"));

    // While the balls roll the ball's own tap target still hears the press, and aims nothing.
    Shoot({0, 0, 1}, 10);
    ASSERT_EQ(Game().GameState, GameState::Active);
    InputInjector::Tap(Screen(BallPosition(2)));
    Frames(20);
    EXPECT_EQ(Cue().PowDire, Vector3(0, 0, 1));
}

TEST_F(TouchAimTest, ATapOnTheClothSwingsTheAimToThePointWithTouchLockedMeanwhile) {
    Begin(kUpLeft);
    InputInjector::Tap(Screen(kClothPoint));
    Frames(4);
    EXPECT_FALSE(Touch().isCanControl);
    EXPECT_TRUE(AimBetween(kUpLeft, kToClothPoint));
    Frames(8);
    EXPECT_EQ(Cue().PowDire, kToClothPoint);
    EXPECT_TRUE(Touch().isCanControl);

    // Along the aim already: nothing changes and nothing is locked.
    InputInjector::Tap(Screen(CueBall() + kToClothPoint * 3));
    Frame();
    Frame();
    EXPECT_TRUE(Touch().isCanControl);
    EXPECT_EQ(Count(GameEvent::TouchClick), 2);
}

TEST_F(TouchAimTest, APressOnTheClothIsATapUntilItMovesMoreThanATenthOfAScreenUnit) {
    Begin(kUpLeft);
    struct Case {
        float move;
        bool aimsAtPoint;
    };
    for (const Case& c : {Case{0.05f, true}, Case{5.0f, false}}) {
        Cue().SetPowDire(kUpLeft, true);
        const Vector2 at = Screen(kClothPoint);
        InputInjector::Press(at);
        Frame();
        InputInjector::Move(at + Vector2(0, c.move));
        Frame();
        InputInjector::Release();
        Frames(15);
        EXPECT_EQ(Cue().PowDire == kToClothPoint, c.aimsAtPoint) << c.move;
        if (!c.aimsAtPoint) {
            EXPECT_FALSE(Cue().PowDire == kUpLeft);
        }
    }
}

TEST_F(TouchAimTest, TouchClickIgnoreSwallowsExactlyOneTap) {
    Begin(kUpLeft);
    EventMgr::Tigger(GameEvent::TouchClickIgnore);
    InputInjector::Tap(Screen(kClothPoint));
    Frames(15);
    EXPECT_EQ(Cue().PowDire, kUpLeft);
    EXPECT_EQ(Count(GameEvent::TouchClick), 1);
    InputInjector::Tap(Screen(kClothPoint));
    Frames(15);
    EXPECT_EQ(Cue().PowDire, kToClothPoint);
}

TEST_F(TouchAimTest, TouchIsLockedFromOutsideAndByTheShot) {
    Begin({0, 0, 1});
    EventMgr::Tigger(GameEvent::StopTouch);
    const double before = ScreenAngle();
    DragAround(150);
    EXPECT_DOUBLE_EQ(TurnedSince(before), 0);
    EventMgr::Tigger(GameEvent::StartTouch);
    DragAround(150);
    EXPECT_GT(TurnedSince(before), 1);

    // A cloth tap's swing ends after the strike locked touch aiming: it stays locked.
    InputInjector::Tap(Screen(kClothPoint));
    Frames(2);
    Shoot(Cue().PowDire, 10);
    Frames(15);
    EXPECT_FALSE(Touch().isCanControl);
}

TEST_F(TouchAimTest, OnTheAITurnOfADuelTouchesAreIgnored) {
    PutStages(StageType::AI, {MakeStage(kStage, StageType::AI, {{0, -8, 4}, {1, 4, 4}, {2, -8, -4}})});
    Begin({0, 0, 1}, StageType::AI);
    AIFrame::Instance()->isPlayerRound = false;
    const double before = ScreenAngle();
    DragAround(150);
    EXPECT_DOUBLE_EQ(TurnedSince(before), 0);
    EXPECT_EQ(Count(GameEvent::TouchDown), 0);
    AIFrame::Instance()->isPlayerRound = true;
    DragAround(150);
    EXPECT_GT(TurnedSince(before), 1);
}

// Nothing in the game connects the cloth's own operations; called as a scene would bind them.
TEST_F(TouchAimTest, TheClothsOwnOperationsTapToAimAndDragAlongALockedAxis) {
    Begin({0, 0, 1});
    TableBottom* cloth = Game().TableCtl->tableBottom.Get();
    ASSERT_TRUE(cloth && cloth->touchDrag);
    // Pressed farther than the cue in x and nearer in z: a sideways drag turns against its x.
    InputInjector::MouseMove(Screen(kClothPoint));
    Frame();
    engine::ui::PointerEventData press(nullptr);
    cloth->OnPointerDown(press);
    EXPECT_TRUE(cloth->x_right);
    EXPECT_FALSE(cloth->z_left);
    engine::RaycastHit hit;
    Cue().HasColliderBall(hit);
    const double expected = -(10 * 0.2) * 2 / std::max(hit.distance / 3.5, 0.8);
    const Vector3 start = Cue().PowDire;
    cloth->DragCall({10, 1, 0});
    EXPECT_EQ(cloth->dire, TableBottom::Dire::Vertical);
    EXPECT_NEAR(Vector3::SignedAngle(start, Cue().PowDire, Vector3::up), expected, 0.05);
    // The release of a drag aims nothing and frees the axis.
    const Vector3 dragged = Cue().PowDire;
    press.pointerCurrentRaycast.worldPosition = {kClothPoint.x, -0.5f, kClothPoint.z};
    cloth->OnPointerUp(press);
    Frames(15);
    EXPECT_EQ(Cue().PowDire, dragged);
    EXPECT_EQ(cloth->dire, TableBottom::Dire::None);
    // A tap swings the aim to the point under it.
    cloth->OnPointerDown(press);
    cloth->OnPointerUp(press);
    Frames(15);
    EXPECT_EQ(Cue().PowDire, kToClothPoint);
}

}  // namespace
