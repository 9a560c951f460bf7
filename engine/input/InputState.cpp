/*
 * Builds each frame's input by clearing the one-frame data, ageing the touches and then feeding
 * queued events to Apply until one must wait, a frame break is met or the queue is empty. The
 * changed sets record which buttons, fingers and keys have already changed in this frame; Apply
 * returns false on a second change, and Advance then leaves that event at the front. Touch events
 * also update the simulated mouse, so position and button 0 follow the fingers within the same
 * frame.
 */
#include "engine/input/InputState.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeLocal.h"

namespace engine {

InputState::InputState(Runtime& runtime) {
    // The hook captures this, so the object must stay at its address for as long as the hook can
    // run.
    runtime.AddHook(FramePhase::Input, [this] { Advance(); });
}

InputState& InputState::Current() {
    return RuntimeLocal<InputState>::Get();
}

void InputState::Advance() {
    mouseDown.fill(false);
    mouseUp.fill(false);
    scrollDelta = Vector2::zero;
    keysDown.clear();
    keysUp.clear();
    inputString.clear();
    // Finished touches survive the frame in which they ended, so readers can see the final phase,
    // and are removed only here.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    float dt = Runtime::HasCurrent() ? Runtime::Current().time().unscaledDeltaTime : 0.0f;
    // Remaining touches start as Stationary with no movement; a move event later in this call may
    // change that. deltaTime keeps growing until then: three still frames of 0.02 s add up to
    // 0.06.
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero;
        t.deltaTime += dt;
    }
    changedButtons_.clear();
    changedFingers_.clear();
    changedKeys_.clear();

    while (!queue_.empty()) {
        RawEvent event = queue_.front();
        if (event.type == EventType::FrameBreak) {
            queue_.pop_front();
            break;
        }
        // The event stays queued and blocks those behind it, which preserves order. With a press
        // and release of button 0 queued together, the press applies now and the release in the
        // next call, once changedButtons_ has been cleared.
        if (!Apply(event)) break;
        queue_.pop_front();
    }
}

Touch* InputState::FindTouch(int fingerId) {
    for (Touch& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputState::SetSimulatedMouse(bool pressed) {
    if (!simulateMouseWithTouches) return;
    // Flags are set only on a real transition, so a button 0 that is already held does not report
    // a second press.
    if (pressed && !mouseHeld[0]) {
        mouseHeld[0] = true;
        mouseDown[0] = true;
    } else if (!pressed && mouseHeld[0]) {
        mouseHeld[0] = false;
        mouseUp[0] = true;
    }
}

void InputState::FollowFirstTouch() {
    // New touches are appended and erasing keeps the order, so the front is the oldest one listed.
    // Once it is removed, the next finger takes over the pointer at the following touch event.
    if (simulateMouseWithTouches && !touches.empty()) mousePosition = touches.front().position;
}

bool InputState::Apply(const RawEvent& event) {
    switch (event.type) {
        case EventType::MouseMove:
            mousePosition = event.position;
            mousePresent = true;
            return true;
        case EventType::MouseDown:
        case EventType::MouseUp: {
            if (event.id < 0 || event.id >= kMouseButtons) {
                Log::Warningf("Input: mouse button {} is not supported", event.id);
                return true;
            }
            if (changedButtons_.count(event.id)) return false;
            bool down = event.type == EventType::MouseDown;
            auto i = static_cast<size_t>(event.id);
            mousePresent = true;
            // A repeated state raises no flag and does not use up the button's one change for this
            // frame.
            if (mouseHeld[i] == down) return true;  // already in that state
            changedButtons_.insert(event.id);
            mouseHeld[i] = down;
            (down ? mouseDown : mouseUp)[i] = true;
            return true;
        }
        case EventType::Scroll:
            scrollDelta += event.position;
            return true;
        case EventType::TouchDown: {
            // Must precede the FindTouch test: a finger lifted this frame is still listed and
            // would be reported as already down. Waiting lets the new touch begin next frame.
            if (changedFingers_.count(event.id)) return false;
            if (FindTouch(event.id)) {
                Log::Warningf("Input: finger {} is already down", event.id);
                return true;
            }
            if (!multiTouchEnabled && !touches.empty()) return true;
            changedFingers_.insert(event.id);
            Touch t;
            t.fingerId = event.id;
            t.position = t.rawPosition = event.position;
            t.phase = TouchPhase::Began;
            touches.push_back(t);
            FollowFirstTouch();
            // Only the first finger presses the simulated button; later ones leave it as it is.
            if (touches.size() == 1) SetSimulatedMouse(true);
            return true;
        }
        case EventType::TouchMove: {
            Touch* t = FindTouch(event.id);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
            // Several moves in one frame add up: x going from 10 to 14 to 20 gives a delta of 10.
            t->deltaPosition += event.position - t->position;
            t->position = event.position;
            // Began is kept for the whole first frame even if the finger moves, so readers do not
            // miss the start of the touch.
            if (t->phase != TouchPhase::Began && !(t->deltaPosition == Vector2::zero))
                t->phase = TouchPhase::Moved;
            t->deltaTime = 0;
            FollowFirstTouch();
            return true;
        }
        case EventType::TouchUp:
        case EventType::TouchCancel: {
            Touch* t = FindTouch(event.id);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
            // A finger that went down this frame must be seen as Began first, so its end waits for
            // the next frame.
            if (changedFingers_.count(event.id)) return false;
            changedFingers_.insert(event.id);
            if (event.type == EventType::TouchUp) {
                if (event.hasPosition) {
                    t->deltaPosition += event.position - t->position;
                    t->position = event.position;
                }
                t->phase = TouchPhase::Ended;
            } else {
                t->phase = TouchPhase::Canceled;
            }
            // Runs before the simulated release so that button 0 goes up at the place where the
            // finger was lifted.
            FollowFirstTouch();
            // The phase of this touch is already final, so it is not counted. With two fingers
            // down, lifting one keeps button 0 held.
            bool anyHeld = std::any_of(touches.begin(), touches.end(), [](const Touch& other) {
                return other.phase != TouchPhase::Ended && other.phase != TouchPhase::Canceled;
            });
            if (!anyHeld) SetSimulatedMouse(false);
            return true;
        }
        case EventType::KeyDown:
        case EventType::KeyUp: {
            if (changedKeys_.count(event.key)) return false;
            bool down = event.type == EventType::KeyDown;
            // A set's count is 0 or 1, so this catches a down for a held key, such as auto-repeat,
            // and an up for a key that is not held.
            if (keysHeld.count(event.key) == (down ? 1u : 0u)) return true;
            changedKeys_.insert(event.key);
            if (down) {
                keysHeld.insert(event.key);
                keysDown.insert(event.key);
            } else {
                keysHeld.erase(event.key);
                keysUp.insert(event.key);
            }
            return true;
        }
        case EventType::Text:
            inputString += event.text;
            return true;
        // Advance consumes breaks before calling Apply; the case keeps the switch complete.
        case EventType::FrameBreak:
            return true;
    }
    return true;
}

}  // namespace engine
