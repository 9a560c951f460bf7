/*
 * Records where an object has been as a list of timed points, oldest first. LateUpdate drops
 * expired points, then adds the current position if it is far enough from the newest one, and last
 * decides on self-destruction. The bounds are built from the same points.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// points_ and hadPoints_ keep their initial values, so a copy with autodestruct does not vanish
// before its first point.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other),
      time(other.time),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      widthMultiplier(other.widthMultiplier),
      startColor(other.startColor),
      endColor(other.endColor),
      minVertexDistance(other.minVertexDistance),
      emitting(other.emitting),
      autodestruct(other.autodestruct) {}

void TrailRenderer::Clear() {
    points_.clear();
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Errorf("TrailRenderer on \"{}\": index {} is outside 0..{}", gameObject()->name(), index,
                    positionCount() - 1);
        return Vector3::zero;
    }
    return points_[static_cast<size_t>(index)].position;
}

std::vector<Vector3> TrailRenderer::GetPositions() const {
    std::vector<Vector3> out;
    out.reserve(points_.size());
    for (const Point& p : points_)
        out.push_back(p.position);
    return out;
}

void TrailRenderer::AddPosition(const Vector3& position) {
    points_.push_back({position, Time::timeAsDouble()});
    // Stays set when the points go, which lets LateUpdate tell a finished trail from one that
    // never began.
    hadPoints_ = true;
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return Renderer::bounds();
    Bounds b(points_.front().position, Vector3::zero);
    for (const Point& p : points_)
        b.Encapsulate(p.position);
    b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
    return b;
}

// Starting afresh keeps a re-enabled trail from joining its old place to the new one.
void TrailRenderer::OnEnable() {
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::timeAsDouble();
    std::erase_if(points_, [&](const Point& p) { return now - p.time > time; });
    if (emitting) {
        Vector3 here = transform()->position();
        // With a distance of 0.1 and steps of 0.04 along a line, every third frame adds a point,
        // at 0.12 from the last.
        if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
            AddPosition(here);
    }
    if (autodestruct && hadPoints_ && points_.empty() && !emitting) Destroy(gameObject());
}

}  // namespace engine
