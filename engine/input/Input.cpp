/*
 * Answers input queries straight from the current Runtime's InputState and keeps no copy of its
 * own, so results change only when that state does. Key queries first check whether the key stands
 * for a mouse button and, if so, go through the button queries; other keys are looked up in the
 * held, down and up sets. The setters write their flags at once, without passing through the event
 * queue.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {

bool ValidButton(int button) {
    return button >= 0 && button < InputState::kMouseButtons;
}

// Relies on Mouse0 to Mouse6 being consecutive in KeyCode. Mouse1 gives 1 and a key outside the
// range gives -1. Mouse3 gives 3, which ValidButton then rejects, so that key reads as not
// pressed.
int MouseButtonOf(KeyCode key) {
    int offset = static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
    return offset >= 0 && offset <= static_cast<int>(KeyCode::Mouse6) - static_cast<int>(KeyCode::Mouse0)
               ? offset
               : -1;
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(InputState::Current().touches.size());
}

Touch Input::GetTouch(int index) {
    auto& touches = InputState::Current().touches;
    // The list still holds touches that ended or were canceled this frame, so a valid index does
    // not mean the finger is down; check the phase.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Errorf("Input.GetTouch: index {} out of bounds ({} touches)", index, touches.size());
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

std::vector<Touch> Input::touches() {
    // Returns a copy, which the caller may keep or change without affecting the live list.
    return InputState::Current().touches;
}

bool Input::multiTouchEnabled() {
    return InputState::Current().multiTouchEnabled;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    InputState::Current().multiTouchEnabled = enabled;
}

bool Input::simulateMouseWithTouches() {
    return InputState::Current().simulateMouseWithTouches;
}

void Input::SetSimulateMouseWithTouches(bool enabled) {
    InputState::Current().simulateMouseWithTouches = enabled;
}

Vector3 Input::mousePosition() {
    Vector2 p = InputState::Current().mousePosition;
    return {p.x, p.y, 0.0f};
}

bool Input::mousePresent() {
    return InputState::Current().mousePresent;
}

Vector2 Input::mouseScrollDelta() {
    return InputState::Current().scrollDelta;
}

bool Input::GetMouseButton(int button) {
    // The range test must come first: it short-circuits before a bad number can index the array.
    return ValidButton(button) && InputState::Current().mouseHeld[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && InputState::Current().mouseDown[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && InputState::Current().mouseUp[static_cast<size_t>(button)];
}

bool Input::GetKey(KeyCode key) {
    if (int b = MouseButtonOf(key); b >= 0) return GetMouseButton(b);
    return InputState::Current().keysHeld.count(key) > 0;
}

bool Input::GetKeyDown(KeyCode key) {
    if (int b = MouseButtonOf(key); b >= 0) return GetMouseButtonDown(b);
    return InputState::Current().keysDown.count(key) > 0;
}

bool Input::GetKeyUp(KeyCode key) {
    if (int b = MouseButtonOf(key); b >= 0) return GetMouseButtonUp(b);
    return InputState::Current().keysUp.count(key) > 0;
}

bool Input::anyKey() {
    auto& s = InputState::Current();
    if (!s.keysHeld.empty()) return true;
    // Mouse buttons are tracked apart from keysHeld, so they need their own pass.
    for (bool held : s.mouseHeld)
        if (held) return true;
    return false;
}

bool Input::anyKeyDown() {
    auto& s = InputState::Current();
    if (!s.keysDown.empty()) return true;
    for (bool down : s.mouseDown)
        if (down) return true;
    return false;
}

std::string Input::inputString() {
    return InputState::Current().inputString;
}

}  // namespace engine
