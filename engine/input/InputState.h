#pragma once
// The input of one Runtime: what Input reads for the current frame, and the queue of raw events
// that InputInjector adds between frames.
//
// Once per frame, in the Input phase, the queue is applied in order. Each button, key and finger
// changes at most once per frame: an event that would change one a second time (a release in the
// same frame as its press) stays queued, with everything after it, for the next frame; a frame
// break (InputInjector::NextFrame) ends a frame's events the same way. So a press and a release
// injected together are seen as a press in one frame and a release in the next.
#include <array>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Runtime;

class InputState {
  public:
    static constexpr int kMouseButtons = 3;

    enum class EventType {
        MouseMove,
        MouseDown,
        MouseUp,
        Scroll,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        Text,
        FrameBreak
    };
    struct RawEvent {
        EventType type = EventType::FrameBreak;
        Vector2 position;  // pointer position, or the scroll amount
        int id = 0;        // mouse button or finger id
        KeyCode key = KeyCode::None;
        std::string text;
        bool hasPosition = true;  // a touch end without one lifts the finger where it is
    };

    explicit InputState(Runtime& runtime);
    ~InputState() = default;
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    static InputState& Current();

    void Enqueue(RawEvent event) { queue_.push_back(std::move(event)); }
    void ClearQueue() { queue_.clear(); }
    size_t QueuedEvents() const { return queue_.size(); }
    // Begins a new frame: drops last frame's down / up flags and applies the queue.
    void Advance();

    // Current frame.
    Vector2 mousePosition;
    bool mousePresent = false;  // a real mouse has reported (not only touches standing in for it)
    std::array<bool, kMouseButtons> mouseHeld{};
    std::array<bool, kMouseButtons> mouseDown{};
    std::array<bool, kMouseButtons> mouseUp{};
    Vector2 scrollDelta;
    std::vector<Touch> touches;
    std::set<KeyCode> keysHeld;
    std::set<KeyCode> keysDown;
    std::set<KeyCode> keysUp;
    std::string inputString;
    bool simulateMouseWithTouches = true;
    bool multiTouchEnabled = true;

  private:
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const RawEvent& event);
    Touch* FindTouch(int fingerId);
    void SetSimulatedMouse(bool pressed);
    void FollowFirstTouch();

    std::deque<RawEvent> queue_;
    // What has changed in the frame being built.
    std::set<int> changedButtons_;
    std::set<int> changedFingers_;
    std::set<KeyCode> changedKeys_;
};

}  // namespace engine
