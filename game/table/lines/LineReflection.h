#pragma once
// The reflected segment of a guide line: a sphere cast (the aiming cast) from the line's start along
// its direction; when it meets a cushion (tag "Edge"), the direction mirrored about the hit normal
// from the ball's centre at that contact, as long as it may be and shortened by a second cast to
// whatever it meets.
#include <functional>
#include <optional>

#include "engine/core/math/Math.h"

struct LineReflection {
    engine::Vector3 start;  // the ball's centre at the cushion
    engine::Vector3 end;
    float hitDistance = 0;  // from the line's start to the cushion

    // length(hitDistance) gives the segment's length before the second cast.
    static std::optional<LineReflection> Cast(const engine::Vector3& from, const engine::Vector3& direction,
                                              float castLength, const std::function<float(float)>& length);
};
