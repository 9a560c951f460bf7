/*
 * Works out how the masks above a graphic limit it. ClipRect() climbs the parents, turns each
 * active mask into bounds in the root canvas's space and intersects them; IsCulled() compares the
 * graphic's own bounds in that space with the result. Nothing is cached, so each call walks the
 * hierarchy again and sees the current masks and transforms.
 */
#include "engine/ui/graphics/MaskableGraphic.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Mask.h"

namespace engine::ui {
namespace {

// Gives the axis-aligned box around the corners, so a rotated rectangle grows: a square of side
// 100 turned by 45 degrees is about 141 wide. A null space leaves the corners in world
// coordinates.
Rect BoundsInSpace(const std::array<Vector3, 4>& worldCorners, const Transform* space) {
    float xMin = Mathf::Infinity, yMin = Mathf::Infinity;
    float xMax = Mathf::NegativeInfinity, yMax = Mathf::NegativeInfinity;
    for (const Vector3& w : worldCorners) {
        Vector3 p = space ? space->InverseTransformPoint(w) : w;
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

Rect Intersect(const Rect& a, const Rect& b) {
    float xMin = std::max(a.xMin(), b.xMin());
    float yMin = std::max(a.yMin(), b.yMin());
    // Rectangles that do not meet give size 0 and never a negative one: 0..10 and 20..30 yield
    // 20..20, which IsCulled() takes as nothing visible.
    float xMax = std::max(xMin, std::min(a.xMax(), b.xMax()));
    float yMax = std::max(yMin, std::min(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

const Transform* ClipSpaceOf(const GameObject* object) {
    Canvas* canvas = FindCanvasOf(object);
    return canvas ? canvas->rootCanvas()->transform() : nullptr;
}

}  // namespace

Rect RectInSpace(const RectTransform* rect, const Transform* space) {
    if (!rect) return {};
    return BoundsInSpace(rect->GetWorldCorners(), space);
}

std::optional<Rect> MaskableGraphic::ClipRect() const {
    if (!maskable) return std::nullopt;
    const Transform* space = ClipSpaceOf(gameObject());
    std::optional<Rect> clip;
    auto add = [&](const Rect& r) { clip = clip ? Intersect(*clip, r) : r; };
    // Starts at the parent, so a mask on the graphic's own object does not clip it.
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        auto* rt = ComponentCast<RectTransform>(t);
        if (!rt) continue;
        for (auto* mask : go->GetComponents<RectMask2D>()) {
            if (!mask->isActiveAndEnabled()) continue;
            Rect local = mask->ClippingRect();
            Matrix4x4 m = rt->localToWorldMatrix();
            std::array<Vector3, 4> corners = {m.MultiplyPoint3x4({local.xMin(), local.yMin(), 0}),
                                              m.MultiplyPoint3x4({local.xMin(), local.yMax(), 0}),
                                              m.MultiplyPoint3x4({local.xMax(), local.yMax(), 0}),
                                              m.MultiplyPoint3x4({local.xMax(), local.yMin(), 0})};
            add(BoundsInSpace(corners, space));
        }
        for (auto* mask : go->GetComponents<Mask>())
            if (mask->MaskEnabled()) add(RectInSpace(rt, space));
    }
    return clip;
}

bool MaskableGraphic::IsCulled() const {
    auto clip = ClipRect();
    // No clip differs from an empty clip: the first is never culled, the second always is.
    if (!clip) return false;
    if (clip->width <= 0 || clip->height <= 0) return true;
    Rect own = RectInSpace(rectTransform(), ClipSpaceOf(gameObject()));
    // The strict comparisons mean that an element merely touching the clip's edge is culled.
    return !(own.xMax() > clip->xMin() && own.xMin() < clip->xMax() && own.yMax() > clip->yMin() &&
             own.yMin() < clip->yMax());
}

}  // namespace engine::ui
