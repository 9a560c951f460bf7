#pragma once
// Clips the elements below to the shape of the graphic on the same object (drawn with it unless
// showMaskGraphic is off) and blocks raycasts outside its rectangle.
#include "engine/core/math/Math.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Graphic;

class Mask : public UIBehaviour, public ICanvasRaycastFilter {
  public:
    Mask() = default;
    Mask(const Mask& other) = default;

    bool showMaskGraphic = true;
    Graphic* graphic() const;
    // Enabled with an active graphic.
    bool MaskEnabled() const;

    bool IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) override;
};

// Clips the elements below to its rectangle (shrunk by padding: left, bottom, right, top) and
// blocks raycasts outside it; needs no graphic.
class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
  public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D& other) = default;

    Vector4 padding;
    Vector2 softness;

    // The clipping rectangle in the element's local space.
    Rect ClippingRect() const;
    bool IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) override;
};

}  // namespace engine::ui
