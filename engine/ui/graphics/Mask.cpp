/*
 * Supplies the clip and hit tests of the two masks. Mask tests its element's rectangle and counts
 * as masking only with an active graphic, while RectMask2D converts the point to local space and
 * tests its padded rectangle. When inactive, both accept every point, so they block nothing below
 * them.
 */
#include "engine/ui/graphics/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Graphic.h"

namespace engine::ui {

Graphic* Mask::graphic() const {
    return GetComponent<Graphic>();
}

bool Mask::MaskEnabled() const {
    Graphic* g = graphic();
    return isActiveAndEnabled() && g && g->IsActive();
}

bool Mask::IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) {
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

Rect RectMask2D::ClippingRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    // Positive padding moves each edge inward: a 100 by 50 rectangle at the origin with x 10 and w
    // 5 clips to 10..100 by 0..45.
    return Rect::MinMaxRect(r.xMin() + padding.x, r.yMin() + padding.y, r.xMax() - padding.z,
                            r.yMax() - padding.w);
}

bool RectMask2D::IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) {
    if (!isActiveAndEnabled()) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera,
                                                                  local))
        return false;
    Rect clip = ClippingRect();
    return clip.Contains(local);
}

}  // namespace engine::ui
