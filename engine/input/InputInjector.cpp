/*
 * Turns pointer, touch, key and text calls into raw events at the back of the current InputState's
 * queue; nothing here changes what Input reports until InputState::Advance applies them. The
 * pointer calls look up the chosen device on each call and forward to the mouse or touch calls.
 * Longer gestures are spread over frames either by explicit frame breaks or by InputState holding
 * back a second change to the same button, finger or key.
 */
#include "engine/input/InputInjector.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/RuntimeLocal.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {

using EventType = InputState::EventType;

// Held through RuntimeLocal, so the device choice belongs to a Runtime and not to the whole
// process.
struct InjectorSettings {
    explicit InjectorSettings(Runtime&) {}
    PointerDevice device = PointerDevice::Mouse;
};

// The id carries a button or a finger, and the position a point or a scroll amount, depending on
// the type. hasPosition keeps its default of true.
void Queue(EventType type, Vector2 position = {}, int id = 0, KeyCode key = KeyCode::None,
           std::string text = {}) {
    InputState::RawEvent event;
    event.type = type;
    event.position = position;
    event.id = id;
    event.key = key;
    event.text = std::move(text);
    InputState::Current().Enqueue(std::move(event));
}

InjectorSettings& Settings() {
    return RuntimeLocal<InjectorSettings>::Get();
}

}  // namespace

void InputInjector::SetPointerDevice(PointerDevice device) {
    Settings().device = device;
}

PointerDevice InputInjector::pointerDevice() {
    return Settings().device;
}

void InputInjector::Press(const Vector2& position, int button) {
    if (Settings().device == PointerDevice::Touch) {
        TouchBegin(0, position);
    } else {
        // The move is queued first so that the pointer is already at the position when the button
        // goes down.
        MouseMove(position);
        MouseDown(button);
    }
}

void InputInjector::Move(const Vector2& position) {
    if (Settings().device == PointerDevice::Touch) {
        TouchMove(0, position);
    } else {
        MouseMove(position);
    }
}

void InputInjector::Release(int button) {
    if (Settings().device == PointerDevice::Touch) {
        TouchEnd(0);
    } else {
        MouseUp(button);
    }
}

void InputInjector::Tap(const Vector2& position, int button) {
    Press(position, button);
    // No frame break is needed: InputState refuses a second change to the same button or finger in
    // one frame, so the release waits for the next.
    Release(button);
}

void InputInjector::Drag(const Vector2& from, const Vector2& to, int steps, int button) {
    // Also keeps the division below from having a zero divisor.
    if (steps < 1) steps = 1;
    Press(from, button);
    for (int i = 1; i <= steps; ++i) {
        // The break comes before the move, so the press frame still shows the start point. From x
        // = 0 to 100 in 4 steps, the moves land on 25, 50, 75 and 100.
        NextFrame();
        Move(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    }
    // Without this break the release could share a frame with the last move.
    NextFrame();
    Release(button);
}

void InputInjector::MouseMove(const Vector2& position) {
    Queue(EventType::MouseMove, position);
}

void InputInjector::MouseDown(int button) {
    Queue(EventType::MouseDown, {}, button);
}

void InputInjector::MouseUp(int button) {
    Queue(EventType::MouseUp, {}, button);
}

void InputInjector::Scroll(const Vector2& delta) {
    Queue(EventType::Scroll, delta);
}

void InputInjector::TouchBegin(int fingerId, const Vector2& position) {
    Queue(EventType::TouchDown, position, fingerId);
}

void InputInjector::TouchMove(int fingerId, const Vector2& position) {
    Queue(EventType::TouchMove, position, fingerId);
}

void InputInjector::TouchEnd(int fingerId) {
    // Built by hand because Queue cannot clear hasPosition, and its default position would move
    // the finger to the origin.
    InputState::RawEvent event;
    event.type = EventType::TouchUp;
    event.id = fingerId;
    event.hasPosition = false;
    InputState::Current().Enqueue(std::move(event));
}

void InputInjector::TouchEnd(int fingerId, const Vector2& position) {
    Queue(EventType::TouchUp, position, fingerId);
}

void InputInjector::TouchCancel(int fingerId) {
    Queue(EventType::TouchCancel, {}, fingerId);
}

void InputInjector::KeyDown(KeyCode key) {
    if (key == KeyCode::None) return;
    Queue(EventType::KeyDown, {}, 0, key);
}

void InputInjector::KeyUp(KeyCode key) {
    if (key == KeyCode::None) return;
    Queue(EventType::KeyUp, {}, 0, key);
}

void InputInjector::KeyPress(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

void InputInjector::TypeText(std::string_view utf8) {
    // The text is copied into the event, since the caller's buffer may be gone by the time the
    // queue is applied.
    if (!utf8.empty()) Queue(EventType::Text, {}, 0, KeyCode::None, std::string(utf8));
}

void InputInjector::NextFrame() {
    // Breaks are not merged: two in a row produce a frame without events between them. They also
    // count in pendingEvents.
    Queue(EventType::FrameBreak);
}

void InputInjector::Clear() {
    // Only the queue is emptied. A button whose queued release is dropped here stays held until
    // another release arrives.
    InputState::Current().ClearQueue();
}

size_t InputInjector::pendingEvents() {
    return InputState::Current().QueuedEvents();
}

}  // namespace engine
