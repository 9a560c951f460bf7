#pragma once
// Maps a position shown by one camera to the position under the same screen point for another.
#include "engine/core/math/Math.h"

namespace engine {
class Camera;
}

class PositionTranslater {
  public:
    // The screen point of worldPos seen by source, with depth 0, turned back into a world position
    // by target.
    engine::Vector3 CalculateWorldPosition(const engine::Camera* source, const engine::Vector3& worldPos,
                                           const engine::Camera* target) const;
};
