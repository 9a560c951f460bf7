/*
 * Feeds injected mouse, touch, key and text events through engine frames and checks what the
 * polled Input state reports afterwards. Injection just queues an event, so a test injects, runs a
 * frame and then reads Input. When a press and its release are queued together, the release waits
 * for a later frame, so polling code can see both. Touches also drive mouse button 0, and pointer
 * calls can in turn be routed to a finger.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class InputTest : public test::EngineTest {};

// What an Update saw of the mouse, frame by frame.
class MouseRecorder : public Behaviour {
  public:
    struct Sample {
        bool down, held, up;
        Vector3 position;
    };
    std::vector<Sample> samples;
    // Samples are taken inside Update because down and up last a single frame; reading after
    // Frames(3) would show just the last of them.
    void Update() override {
        samples.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                           Input::mousePosition()});
    }
};

TEST_F(InputTest, TapIsDownInOneFrameAndUpInTheNextAsSeenByUpdate) {
    auto* recorder = GameObject::Create("r")->AddComponent<MouseRecorder>();
    // This frame runs before the tap and gives an idle first sample; the three after it give down,
    // up and idle again, four in all.
    Frame();
    InputInjector::Tap({100, 200});
    Frames(3);
    ASSERT_EQ(recorder->samples.size(), 4u);
    auto& s = recorder->samples;
    EXPECT_FALSE(s[0].down || s[0].held || s[0].up);
    EXPECT_TRUE(s[1].down && s[1].held && !s[1].up);
    EXPECT_TRUE(!s[2].down && !s[2].held && s[2].up);
    EXPECT_FALSE(s[3].down || s[3].held || s[3].up);
    EXPECT_EQ(s[1].position, Vector3(100, 200, 0));
    EXPECT_TRUE(Input::mousePresent());
}

TEST_F(InputTest, NothingChangesBeforeTheNextFrame) {
    Frame();
    InputInjector::Press({5, 5});
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(InputInjector::pendingEvents(), 2u);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(InputInjector::pendingEvents(), 0u);
}

TEST_F(InputTest, DragMovesOneStepPerFrameThenReleases) {
    // Three steps over 300 units move 100 per frame. The press at 0 and the release each take a
    // frame of their own, which makes 1 + 3 + 1 = 5 frames.
    InputInjector::Drag({0, 0}, {300, 0}, 3);
    std::vector<float> xs;
    std::vector<bool> held;
    for (int i = 0; i < 5; ++i) {
        Frame();
        xs.push_back(Input::mousePosition().x);
        held.push_back(Input::GetMouseButton(0));
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 100, 200, 300, 300}));
    EXPECT_EQ(held, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TouchPhasesAndDeltas) {
    InputInjector::TouchBegin(3, {10, 10});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    InputInjector::TouchMove(3, {25, 10});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(15, 0));

    InputInjector::TouchEnd(3);
    Frame();
    // An ended touch is still listed for one frame, at its last known position since TouchEnd
    // passes none, and is gone in the next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(25, 10));

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FirstTouchDrivesTheMouse) {
    InputInjector::TouchBegin(0, {40, 50});
    InputInjector::TouchBegin(1, {400, 500});
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(40, 50, 0));
    // Touches move the mouse position and press its button without making a mouse count as
    // present, unlike the pointer tap in the first test.
    EXPECT_FALSE(Input::mousePresent());

    InputInjector::TouchEnd(0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "another finger is still down";
    InputInjector::TouchEnd(1);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, CancelledTouchIsReportedAsCanceled) {
    InputInjector::TouchBegin(0, {1, 1});
    // Began and Canceled for one finger cannot share a frame, so the cancel is reported one frame
    // later.
    InputInjector::TouchCancel(0);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, PointerCallsCanDriveFingerZero) {
    InputInjector::SetPointerDevice(PointerDevice::Touch);
    InputInjector::Tap({7, 8});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(7, 8));
}

TEST_F(InputTest, KeysTextAndScroll) {
    InputInjector::TypeText("hé");
    InputInjector::Scroll({0, 2});
    // The key goes last because its release is put off to the next frame and would hold back
    // whatever is queued behind it.
    InputInjector::KeyPress(KeyCode::A);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_EQ(Input::inputString(), "hé");
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero);
}

TEST_F(InputTest, EventsAfterADeferredOneKeepTheirOrder) {
    InputInjector::KeyPress(KeyCode::B);
    // This text is queued behind the release of B, which has to wait a frame, so "x" arrives in
    // the second frame instead of overtaking it.
    InputInjector::TypeText("x");
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
    EXPECT_EQ(Input::inputString(), "");
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::B));
    EXPECT_EQ(Input::inputString(), "x");
}

TEST_F(InputTest, BadRequestsAreHandled) {
    Frame();
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "out of range gives a default touch";
    EXPECT_FALSE(Input::GetMouseButton(7));
    InputInjector::MouseDown(9);
    InputInjector::TouchEnd(42);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputRuntimeTest, EachRuntimeHasItsOwnInput) {
    {
        Runtime first;
        // The button is still held when the first runtime is destroyed, so state that outlived it
        // would show up in the second.
        InputInjector::Press({1, 1});
        first.Step(0.016);
        EXPECT_TRUE(Input::GetMouseButton(0));
    }
    Runtime second;
    second.Step(0.016);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::mousePresent());
}

}  // namespace
