#pragma once
// Input: the pointer, touches and keys of the current frame, read by game code and widgets.
//
// Everything here is a snapshot taken once per frame in the Input phase (before Start, FixedUpdate
// and Update): "down" and "up" are true for exactly one frame. Positions are screen pixels with the
// origin at the bottom left. Nothing reads a device directly: the desktop front end and the tests
// feed raw events through InputInjector, and the state of each Runtime is its own.
//
// The first finger also drives the mouse (simulateMouseWithTouches, on by default): while a
// finger is down, mouse button 0 is held at the first touch's position, as on a phone.
#include <string>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
  public:
    // Touches.
    static int touchCount();
    // The touch at `index` (0 .. touchCount - 1); out of range: logged, a default touch.
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();
    static bool touchSupported() { return true; }
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool enabled);

    // Mouse: button 0 primary, 1 secondary, 2 middle.
    static Vector3 mousePosition();
    static bool mousePresent();
    static Vector2 mouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Keys (KeyCode::Mouse0..2 read the mouse buttons).
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Characters typed this frame (UTF-8).
    static std::string inputString();
};

}  // namespace engine
