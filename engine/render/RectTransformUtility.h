#pragma once
// Screen points and UI rectangles. `camera` is the canvas's event camera: null for a screen-space
// overlay canvas, whose world space is screen pixels.
#include "engine/core/math/Math.h"

namespace engine {

class Camera;
namespace ui {
class RectTransform;
}

class RectTransformUtility {
  public:
    // Where the screen point meets the rectangle's plane, in world space (false: it does not, or
    // the plane is behind the camera).
    static bool ScreenPointToWorldPointInRectangle(const ui::RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // The same point in the rectangle's local space (rotation and scale undone), as 2D.
    static bool ScreenPointToLocalPointInRectangle(const ui::RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    // Inside the rectangle, optionally shrunk by padding (left, bottom, right, top).
    static bool RectangleContainsScreenPoint(const ui::RectTransform* rect, const Vector2& screenPoint,
                                             const Camera* camera = nullptr, const Vector4& padding = {});
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
    static Ray ScreenPointToRay(const Camera* camera, const Vector2& screenPoint);
};

}  // namespace engine
