#pragma once
// A line through a list of points, drawn with a width and colour blended from start to end.
// Points are in world space, or in the object's local space when useWorldSpace is false.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

enum class LineTextureMode { Stretch, Tile, DistributePerSegment, RepeatPerSegment };

class LineRenderer : public Renderer {
  public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& other) = default;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with points at the origin or cuts points off the end.
    void SetPositionCount(int count);
    // An index outside 0..positionCount-1 is logged and ignored (reads give zero).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    // Replaces every point (the count becomes the list's size).
    void SetPositions(const std::vector<Vector3>& positions);
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    // A point in world space, whatever the line's space.
    Vector3 GetWorldPosition(int index) const;

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white;
    Color endColor = Color::white;
    bool useWorldSpace = true;
    bool loop = false;
    int numCornerVertices = 0;
    int numCapVertices = 0;
    LineTextureMode textureMode = LineTextureMode::Stretch;

    // Width and colour at `t` along the line (0 start, 1 end).
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    // The points' box in world space, grown by half the widest width.
    Bounds bounds() const override;

  private:
    bool CheckIndex(int index, const char* what) const;

    std::vector<Vector3> positions_;
};

}  // namespace engine
