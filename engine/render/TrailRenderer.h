#pragma once
// A trail behind a moving object: while emitting, the object's position is recorded every frame
// (after LateUpdate moves, once it has moved minVertexDistance from the last point); points older
// than `time` seconds (scaled) fall away.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
  public:
    TrailRenderer() = default;
    // A copy starts without points.
    TrailRenderer(const TrailRenderer& other);

    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white;
    Color endColor = Color::white;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    // Destroys the object once the trail is empty after it had points.
    bool autodestruct = false;

    // Removes every point.
    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Oldest first; an index outside the points is logged and reads zero.
    Vector3 GetPosition(int index) const;
    std::vector<Vector3> GetPositions() const;
    void AddPosition(const Vector3& position);

    Bounds bounds() const override;

    void LateUpdate() override;
    void OnEnable() override;

  private:
    struct Point {
        Vector3 position;
        double time;
    };
    std::vector<Point> points_;
    bool hadPoints_ = false;
};

}  // namespace engine
