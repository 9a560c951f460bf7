// The hit point: the window's pad (taps and drags), its SetPoint, and the joystick of the match
// panel with its locks, driven by injected pointer input on a built stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchMatch.h"
#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "hud/panel/GamePanel.h"
#include "services/AttributionMgr.h"
#include "table/point/AimingPointCtl.h"
#include "table/point/PointBGCtl.h"
#include "table/point/PointOperate.h"
#include "table/point/UIOpenCtl_AimingPoint.h"
#include "table/touch/TouchTemplates.h"

namespace {

using engine::InputInjector;
using engine::Vector2;
using engine::Vector3;

class HitPointTest : public test::TouchMatch {
  protected:
    void SetUp() override {
        Begin();
        window = &PointWindow();
        pad = window->GetComponentInChildren<PointBGCtl>(true);
        stick = &Stick();
        joystick = stick->GetComponent<engine::kit::Joystick>();
        ASSERT_TRUE(pad && joystick);
    }

    // A point of the pad's own space on the screen.
    Vector2 PadPoint(const Vector2& local) const {
        return UIScreen(pad->Bg->transform()->TransformPoint({local.x, local.y, 0}));
    }
    Vector2 Marker() const { return window->rect_redPoint->anchoredPosition(); }
    Vector2 HitPoint() const { return Cue().HitPoint; }
    bool WindowOpen() const { return window->gameObject()->activeSelf(); }
    void Open() {
        Cue().SetPoint(0, 0);
        window->Show(false);
        Frame();
    }
    Vector2 StickAt() const { return UIScreen(*stick); }

    PointOperate* window = nullptr;
    PointBGCtl* pad = nullptr;
    engine::GameObject* stick = nullptr;
    engine::kit::Joystick* joystick = nullptr;
};

void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(HitPointTest, ATapOnThePadPlacesTheMarkerWithinTheBallOrClosesTheWindow) {
    struct Case {
        Vector2 tap;
        Vector2 marker;
        bool closes;
    };
    const Vector2 rim = Vector2(300, -50).normalized() * 260;
    const Case cases[] = {
        {{100, 80}, {100, 80}, false},
        // Past the ball's rim: onto the 260 circle, in the tap's direction from (0, 50).
        {{300, 0}, rim, false},
        {{0, 505}, {0, 260}, false},
        // More than 460 from (0, 50).
        {{0, 515}, {0, 0}, true},
        {{-470, 0}, {0, 0}, true},
    };
    const Vector3 aim = Cue().PowDire;
    for (const Case& c : cases) {
        Open();
        InputInjector::Tap(PadPoint(c.tap));
        Frames(20);
        EXPECT_EQ(WindowOpen(), !c.closes) << c.tap.x << ", " << c.tap.y;
        if (c.closes) continue;
        ExpectNear(Marker(), c.marker, 0.05f);
        ExpectNear(HitPoint(), c.marker / 520, 1e-3f);
    }
    // The window is interface: the taps aimed nothing.
    EXPECT_EQ(Cue().PowDire, aim);
}

TEST_F(HitPointTest, ADragMovesTheMarkerByAHundredthOfTheDeltaAndStaysOnTheBall) {
    Open();
    const Vector3 start = window->rect_redPoint->position();
    InputInjector::Drag(PadPoint({0, 0}), PadPoint({0, 0}) + Vector2(50, 0), 5);
    Frames(8);
    ASSERT_TRUE(WindowOpen());
    const Vector3 moved = window->rect_redPoint->position() - start;
    EXPECT_NEAR(moved.x, 0.5f, 1e-4f);
    EXPECT_NEAR(moved.y, 0, 1e-4f);
    ExpectNear(HitPoint(), Marker() / 520, 1e-4f);
    EXPECT_GT(HitPoint().x, 0.05f);

    // Far beyond the rim it stops on the 260 circle; ending the drag outside the pad closes nothing.
    window->SetPoint({0, 0}, true);
    InputInjector::Drag(PadPoint({0, 0}), PadPoint({0, 0}) + Vector2(0, 600), 12);
    Frames(15);
    EXPECT_TRUE(WindowOpen());
    ExpectNear(Marker(), {0, 260}, 0.05f);
    ExpectNear(HitPoint(), {0, 0.5f}, 1e-4f);
}

TEST_F(HitPointTest, SetPointKeepsWithinSixtyFivePercentAndConfirmsIntoTheCue) {
    struct Case {
        Vector2 point;
        Vector2 marker;
        Vector2 hitPoint;
    };
    const Vector2 diagonal = Vector2(0.6f, 0.6f).normalized() * 0.65f;
    const Case cases[] = {
        {{1, 0}, {169, 0}, {0.325f, 0}},
        // The marker moves, but the cue treats 0.04 as the centre.
        {{0.08f, 0}, {20.8f, 0}, {0, 0}},
        {{0.6f, 0.6f}, diagonal * 260, diagonal * 0.5f},
        {{-0.3f, 0.2f}, {-78, 52}, {-0.15f, 0.1f}},
    };
    Open();
    for (const Case& c : cases) {
        window->SetPoint(c.point, true);
        ExpectNear(Marker(), c.marker, 0.01f);
        ExpectNear(HitPoint(), c.hitPoint, 1e-4f);
    }
}

TEST_F(HitPointTest, TheJoystickSetsTheHitPointOnceUnlockedAndNotDuringTheShotOrTheAITurn) {
    auto pushRight = [this] {
        InputInjector::Press(StickAt());
        Frame();
        InputInjector::Move(StickAt() + Vector2(150, 0));
        Frames(2);
    };
    // Locked until the hit-point control is unlocked.
    pushRight();
    InputInjector::Release();
    Frames(20);
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(HitPoint(), Vector2::zero);
    EXPECT_TRUE(stick->transform()->Find("Lock")->gameObject()->activeSelf());

    UserDataMgr::AddOpenUI(UIType::Point);
    Frame();
    EXPECT_FALSE(stick->transform()->Find("Lock")->gameObject()->activeSelf());
    pushRight();
    EXPECT_TRUE(WindowOpen());
    ExpectNear(HitPoint(), {0.325f, 0});
    ExpectNear(Marker(), {169, 0}, 0.01f);
    // The knob, the panel's spin pad, shows the point with its dot, at the same place of its ball.
    auto* panel = dynamic_cast<GamePanel*>(UIMgr::Instance()->GamePanel.Get());
    ASSERT_TRUE(panel && panel->rect_redPoint);
    ExpectNear(panel->rect_redPoint->anchoredPosition(), {150 * 0.65f / 2, 0}, 0.01f);
    // Released away from where it was grabbed: the window closes, the hit point stays.
    InputInjector::Release();
    Frames(20);
    EXPECT_FALSE(WindowOpen());
    ExpectNear(HitPoint(), {0.325f, 0});

    // A press released where it began leaves the window open for the pad.
    InputInjector::Tap(StickAt());
    Frames(20);
    EXPECT_TRUE(WindowOpen());
    window->Hide(false);

    // From Power to PowerEnd it does not respond, even though the unlock is re-applied every frame.
    Cue().SetPoint(0, 0);
    EventMgr::Tigger(GameEvent::Power);
    Frame();
    EXPECT_FALSE(joystick->responds());
    pushRight();
    InputInjector::Release();
    Frames(20);
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(HitPoint(), Vector2::zero);
    EventMgr::Tigger(GameEvent::PowerEnd);
    Frame();
    EXPECT_TRUE(joystick->responds());
    // The next turn shows the panel's controls again.
    EventMgr::Tigger(GameEvent::Start, false);

    // On the AI's turn its moves are ignored.
    EventMgr::Tigger(GameEvent::IsTurnAIHit);
    pushRight();
    InputInjector::Release();
    Frames(20);
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(HitPoint(), Vector2::zero);
    EventMgr::Tigger(GameEvent::AIStageTurnPlayer);
    pushRight();
    EXPECT_TRUE(WindowOpen());
    InputInjector::Release();
    Frames(20);
}

TEST_F(HitPointTest, TheShotLockGoesWithTheJoysticksAimingComponent) {
    UserDataMgr::AddOpenUI(UIType::Point);
    EventMgr::Tigger(GameEvent::Power);
    Frame();
    ASSERT_FALSE(joystick->responds());
    // The unlock follows the lock's component: from its destruction on, no lock holds.
    engine::DestroyImmediate(stick->GetComponent<AimingPointCtl>());
    stick->GetComponent<UIOpenCtl_AimingPoint>()->UpdateUI();
    EXPECT_TRUE(joystick->responds());
    Frame();
    // One added later locks it at the next shot.
    stick->AddComponent<AimingPointCtl>()->joystick = joystick;
    EventMgr::Tigger(GameEvent::Power);
    Frame();
    EXPECT_FALSE(joystick->responds());
}

TEST_F(HitPointTest, PowerConfirmsAndClosesAndTheClosedWindowReportsThePoint) {
    std::vector<std::string> built;
    AttributionMgr::SetBuiltListener([&built](AttributionEvent type, const std::string& text) {
        if (type == AttributionEvent::SelectPoint) built.push_back(text);
    });
    Open();
    window->CanClose = false;
    window->GetComponentInChildren<engine::ui::Button>()->onClick.Invoke();
    Frames(20);
    EXPECT_TRUE(WindowOpen());
    window->SetPoint({1, 0}, true);
    Cue().SetPoint(0, 0);
    EventMgr::Tigger(GameEvent::Power);
    ExpectNear(HitPoint(), {0.325f, 0});
    Frames(20);
    EXPECT_FALSE(WindowOpen());
    AttributionMgr::SetBuiltListener(nullptr);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_NE(built[0].find("x=0.325,y0"), std::string::npos) << built[0];
    EXPECT_NE(built[0].find(std::to_string(kStage)), std::string::npos) << built[0];
    // Shown again, the marker starts from the cue's hit point.
    window->Show(false);
    ExpectNear(Marker(), {169, 0}, 0.01f);
}

}  // namespace
