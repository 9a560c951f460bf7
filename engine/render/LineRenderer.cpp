/*
 * Stores the points of a line and answers questions about its shape. Single-point reads and writes
 * go through one index check, and the world-space reads and the bounds build on them, so the
 * choice between local and world space is made in one place.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Log::Warningf("LineRenderer on \"{}\": position count {} is negative; 0 is used",
                      gameObject()->name(), count);
        count = 0;
    }
    positions_.resize(static_cast<size_t>(count), Vector3::zero);
}

bool LineRenderer::CheckIndex(int index, const char* what) const {
    if (index >= 0 && index < positionCount()) return true;
    Log::Errorf("LineRenderer on \"{}\": {} index {} is outside 0..{}", gameObject()->name(), what, index,
                positionCount() - 1);
    return false;
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (CheckIndex(index, "SetPosition")) positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return CheckIndex(index, "GetPosition") ? positions_[static_cast<size_t>(index)] : Vector3::zero;
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
    positions_ = positions;
}

Vector3 LineRenderer::GetWorldPosition(int index) const {
    // A bad index still goes through the transform: in local space the result is the object's own
    // origin, not world zero.
    Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

float LineRenderer::WidthAt(float t) const {
    return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier;
}

Color LineRenderer::ColorAt(float t) const {
    return Color::Lerp(startColor, endColor, t);
}

Bounds LineRenderer::bounds() const {
    // Point 0 is read next, so an empty line must leave here first or it would log an index error.
    if (positions_.empty()) return Renderer::bounds();
    Bounds b(GetWorldPosition(0), Vector3::zero);
    for (int i = 1; i < positionCount(); ++i)
        b.Encapsulate(GetWorldPosition(i));
    // Widths 0.2 and 0.6 with multiplier 2 pass 1.2, the full width at the wider end.
    b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
    return b;
}

}  // namespace engine
