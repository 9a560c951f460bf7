/*
 * Builds the mesh of a polyline from stored points, which SetPositions replaces and marks for
 * redrawing. The segments are separate quads, with no joining piece at the corners.
 */
#include "worldmap/RouteLine.h"

#include "engine/core/Transform.h"
#include "engine/ui/graphics/VertexHelper.h"

engine::Vector3 RouteLine::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return engine::Vector3::zero;
    const engine::Vector2& p = points_[static_cast<size_t>(index)];
    return {p.x, p.y, 0};
}

engine::Vector3 RouteLine::GetWorldPosition(int index) const {
    return transform()->TransformPoint(GetPosition(index));
}

void RouteLine::SetPositions(const std::vector<engine::Vector2>& points) {
    points_ = points;
    SetVerticesDirty();
}

void RouteLine::OnPopulateMesh(engine::ui::VertexHelper& vh) {
    vh.Clear();
    const engine::Color32 fill = color();
    for (size_t i = 1; i < points_.size(); ++i) {
        const engine::Vector2 a = points_[i - 1];
        const engine::Vector2 b = points_[i];
        const engine::Vector2 d = b - a;
        // Two equal points have no direction to build a normal from, so they add no quad.
        if (d.magnitude() <= 0) continue;
        // Half the width to the side: from (0, 0) to (10, 0) at width 10, n is (0, 5) and the
        // corners lie at y -5 and 5.
        const engine::Vector2 n = engine::Vector2(-d.y, d.x).normalized() * (width / 2);
        const int first = vh.currentVertCount();
        for (const engine::Vector2& p : {a - n, a + n, b + n, b - n})
            vh.AddVert({p.x, p.y, 0}, fill, {0.5f, 0.5f});
        vh.AddTriangle(first, first + 1, first + 2);
        vh.AddTriangle(first + 2, first + 3, first);
    }
}
