// The on-screen joystick through the event system: the axis follows the pressing pointer within the
// radius, start / move / end are reported, and a joystick that does not respond ignores presses.
#include <gtest/gtest.h>

#include <vector>

#include "engine/kit/Joystick.h"
#include "engine/ui/UITestSupport.h"

using namespace uitest;

namespace {

// Each test starts with a fresh base image carrying the Joystick, a handle as its child and
// listeners that turn the three events into words in log. Tests queue pointer input through
// InputInjector, and they call Frame() before they read a result of it.
class JoystickTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        Image* base = ImageElement("Joystick", nullptr, {300, 300}, {0, -500});
        Image* handle = ImageElement("Handle", base->transform(), {100, 100});
        // The handle lies over the base as its child, so with raycastTarget left on it could take
        // the press in place of the image that carries the Joystick.
        handle->raycastTarget = false;
        joystick = base->gameObject()->AddComponent<kit::Joystick>();
        joystick->handle = RectOf(handle);
        joystick->radius = 100;
        joystick->onMoveStart.AddListener([this] { log.push_back("start"); });
        joystick->onMove.AddListener([this](Vector2 axis) {
            log.push_back("move");
            axes.push_back(axis);
        });
        joystick->onMoveEnd.AddListener([this] { log.push_back("end"); });
        // Pointer positions in the tests are offsets from this screen point, so it has to be read
        // again after a change that shifts the base.
        centre = ScreenCenter(base);
    }

    kit::Joystick* joystick = nullptr;
    Vector2 centre;
    std::vector<std::string> log;
    std::vector<Vector2> axes;
};

TEST_F(JoystickTest, TheAxisFollowsThePointerWithinTheRadiusAndGoesBackOnRelease) {
    // The axis is the offset divided by the radius: 50 / 100 = 0.5.
    InputInjector::Press(centre + Vector2(50, 0));
    Frame();
    EXPECT_EQ(joystick->Direction(), Vector2(0.5f, 0));
    // 300 is past the radius of 100, so the axis stops at length 1 and the handle stops 100 from
    // the centre.
    InputInjector::Move(centre + Vector2(0, 300));
    Frame();
    EXPECT_EQ(joystick->Direction(), Vector2(0, 1));
    EXPECT_EQ(joystick->handle->anchoredPosition(), Vector2(0, 100));
    InputInjector::Release();
    Frame();
    EXPECT_EQ(joystick->Direction(), Vector2::zero);
    EXPECT_EQ(joystick->handle->anchoredPosition(), Vector2::zero);
    // The release reports the end, not a move back to the centre.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "move", "move", "end"}));
    EXPECT_EQ(axes.back(), Vector2(0, 1));
}

TEST_F(JoystickTest, TheAxisIsMeasuredFromTheCentreWhereverThePivotIs) {
    RectOf(joystick->gameObject())->SetPivot({0.5f, 0});
    // SetUp stored the centre for the old pivot, so it is read again before the press is placed.
    centre = ScreenCenter(joystick->GetComponent<Image>());
    InputInjector::Press(centre + Vector2(50, 0));
    Frame();
    EXPECT_EQ(joystick->Direction(), Vector2(0.5f, 0));
    EXPECT_EQ(joystick->handle->anchoredPosition(), Vector2(50, 0));
    InputInjector::Release();
    Frame();
}

TEST_F(JoystickTest, AJoystickThatDoesNotRespondIgnoresPressesAndDropsTheOneInProgress) {
    joystick->SetResponds(false);
    InputInjector::Press(centre + Vector2(50, 0));
    Frame();
    InputInjector::Release();
    Frame();
    EXPECT_TRUE(log.empty());

    joystick->SetResponds(true);
    InputInjector::Press(centre + Vector2(50, 0));
    Frame();
    ASSERT_TRUE(joystick->isPressed());
    joystick->SetResponds(false);
    // No Frame() runs between SetResponds(false) and this check: the axis is cleared by the call
    // itself. The move and release that follow add nothing to log, so a press dropped this way
    // reports no end.
    EXPECT_EQ(joystick->Direction(), Vector2::zero);
    InputInjector::Move(centre + Vector2(80, 0));
    Frame();
    InputInjector::Release();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "move"}));
}

}  // namespace
