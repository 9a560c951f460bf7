// The touch controls of the match panel in a real window under Xvfb: the joystick with the spin pad
// as its knob, the roller and the hit-point window are drawn, and the mouse drives them through the
// window's own input (its left button is the first finger) as a finger would.
#include <gtest/gtest.h>

#include "TouchMatch.h"
#include "data/UserDataMgr.h"
#include "support/LookFixture.h"

namespace {

using engine::Vector2;

class TouchWindowTest : public test::LookFixture<test::TouchMatch> {
  protected:
    test::Picture Shot(const char* name) {
        Frames(2);
        return capture.Shot(name);
    }
    using Pixel = test::WindowCapture::Pixel;
    // The left button down at a screen point, moved by `move` in `steps` frames, and up again.
    void MouseDrag(const Vector2& from, const Vector2& move, int steps) {
        capture.MouseDown(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            capture.MouseMove(from + move * (static_cast<float>(i) / steps));
            Frame();
        }
        capture.MouseUp(from + move);
        Frames(3);
    }
};

TEST_F(TouchWindowTest, TheControlsAreDrawnAndTheMouseSetsSpinAimsAndFineTurns) {
    Begin({0, 0, 1});
    UserDataMgr::AddOpenUI(UIType::Point);
    test::Picture shot = Shot("touch_controls");
    auto ivory = [](const std::uint8_t* p) { return test::Near(p, 244, 241, 230, 30); };
    auto cyan = [](const std::uint8_t* p) { return p[0] < 140 && p[1] > 200 && p[2] > 200; };
    const Pixel knob = capture.PixelOf(UIScreen(Stick()));
    EXPECT_GT(shot.Count(knob.x - 30, knob.y - 30, knob.x + 30, knob.y + 30, ivory), 1500) << "the knob";
    const Pixel roller = capture.PixelOf(UIScreen(Roller()));
    EXPECT_GT(shot.Count(roller.x - 30, roller.y - 90, roller.x + 30, roller.y + 90, cyan), 100)
        << "the roller's edges";

    // The joystick held and pushed up opens the window with the marker above the ball's centre;
    // let go away from where it was grabbed, it closes it.
    const Vector2 stick = UIScreen(Stick());
    capture.MouseDown(stick);
    Frame();
    capture.MouseMove(stick + Vector2(0, 150));
    Frames(20);
    ASSERT_TRUE(PointWindow().gameObject()->activeSelf());
    EXPECT_NEAR(Cue().HitPoint.y, 0.325f, 1e-4f);
    shot = Shot("touch_hit_point");
    auto red = [](const std::uint8_t* p) { return p[0] > 200 && p[1] < 90 && p[2] < 90; };
    const int cx = shot.width / 2, cy = shot.height / 2;
    EXPECT_GT(shot.Count(cx - 60, cy - 60, cx + 60, cy + 60, ivory), 1000);
    const int up = static_cast<int>(169 * static_cast<float>(shot.width) / 1080);
    EXPECT_GT(shot.Count(cx - 20, cy - up - 20, cx + 20, cy - up + 20, red), 100);
    capture.MouseUp(stick + Vector2(0, 150));
    Frames(20);
    EXPECT_FALSE(PointWindow().gameObject()->activeSelf());

    // A drag on the cloth turns the cue, counter-clockwise around the cue ball as the finger goes.
    double before = ScreenAngle();
    MouseDrag(NearCueBall({-100, 0}), {0, -150}, 10);
    EXPECT_GT(TurnedSince(before), 5);
    Shot("touch_aimed");

    // The roller rubbed to the right turns the cue clockwise on the screen, one step a frame.
    before = ScreenAngle();
    MouseDrag(UIScreen(Roller()), {60, 0}, 3);
    EXPECT_LT(TurnedSince(before), -1);
}

}  // namespace
