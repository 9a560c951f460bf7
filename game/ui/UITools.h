#pragma once
// Between the table's 3D scene and the UI canvas, through the cameras ResMgr keeps.
#include "engine/core/math/Math.h"

namespace engine::ui {
class RectTransform;
}

class UITools {
  public:
    // Places a UI element over a point of the 3D scene: through the table camera to the screen, back
    // through the UI camera (ResMgr's cameras) at depth 0, anchored z 0. Nothing without the cameras.
    static void UIFollowWorldPoint(engine::ui::RectTransform* ui, const engine::Vector3& worldPoint);
    // A table point mapped through the table camera to the screen and back through the UI camera at
    // depth 0: x and y in the UI camera's space (not pixels). Zero before the cameras exist.
    static engine::Vector2 WorldToScreenPoint(const engine::Vector3& worldPoint);
};
