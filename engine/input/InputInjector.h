#pragma once
// The one way raw input enters the engine: the desktop front end forwards its window events here,
// and tests press, move, drag and type through the same calls.
//
// Calls queue raw events for the current Runtime; they take effect in the Input phase of the next
// frame (see InputState for how a queue spreads over frames). Positions are screen pixels, origin
// at the bottom left (the front end flips window coordinates).
//
// Main thread only (the front end forwards its window events between frames).
//
// The "pointer" calls (Press, Move, Release, Tap, Drag) drive the mouse or finger 0, as chosen by
// SetPointerDevice (the mouse by default).
#include <string_view>

#include "engine/core/math/Vector2.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class PointerDevice { Mouse, Touch };

class InputInjector {
  public:
    static void SetPointerDevice(PointerDevice device);
    static PointerDevice pointerDevice();

    // Moves the pointer to `position` and presses it (mouse `button`, or finger 0).
    static void Press(const Vector2& position, int button = 0);
    static void Move(const Vector2& position);
    static void Release(int button = 0);
    // Press now, release in the following frame: a click / tap.
    static void Tap(const Vector2& position, int button = 0);
    // Press at `from`; then `steps` frames, each moving an equal part of the way to `to`; then the
    // release in the frame after. A drag takes steps + 2 frames.
    static void Drag(const Vector2& from, const Vector2& to, int steps, int button = 0);

    // Mouse.
    static void MouseMove(const Vector2& position);
    static void MouseDown(int button = 0);
    static void MouseUp(int button = 0);
    static void Scroll(const Vector2& delta);

    // Touches by finger id.
    static void TouchBegin(int fingerId, const Vector2& position);
    static void TouchMove(int fingerId, const Vector2& position);
    static void TouchEnd(int fingerId);
    static void TouchEnd(int fingerId, const Vector2& position);
    static void TouchCancel(int fingerId);

    // Keys and text.
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Down now, up in the following frame.
    static void KeyPress(KeyCode key);
    static void TypeText(std::string_view utf8);

    // Events injected after this wait for the next frame.
    static void NextFrame();
    // Drops every event not yet applied.
    static void Clear();
    static size_t pendingEvents();
};

}  // namespace engine
