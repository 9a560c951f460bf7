#pragma once
// One finger on the screen, as Input reports it for the current frame.
#include "engine/core/math/Vector2.h"

namespace engine {

// Began: down this frame. Moved / Stationary: held, with or without movement since the last frame.
// Ended: lifted this frame. Canceled: taken away by the system (not a release).
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin at the bottom left
    Vector2 rawPosition;
    Vector2 deltaPosition;  // movement since the last frame
    float deltaTime = 0;    // seconds since the last change of this touch
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
