#pragma once
// A component that decides whether a UI raycast at a screen point may hit its element (and the
// elements under it). Any component on the element or on its parents can implement it: an image
// with an alpha threshold, a mask, a canvas group, or a game's own filter.
#include "engine/core/math/Vector2.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class ICanvasRaycastFilter {
  public:
    virtual ~ICanvasRaycastFilter() = default;
    // `eventCamera` is null for a screen-space overlay canvas.
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) = 0;
};

}  // namespace engine::ui
