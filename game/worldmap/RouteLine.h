#pragma once
// A route drawn on the world map: a polyline of that width through points in the element's own space,
// in its colour. The route-line controller reads its points; the light point travels along it.
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/ui/graphics/MaskableGraphic.h"

class RouteLine : public engine::ui::MaskableGraphic {
  public:
    RouteLine() { raycastTarget = false; }
    RouteLine(const RouteLine& other) = default;

    float width = 10;

    int positionCount() const { return static_cast<int>(points_.size()); }
    // A point in the element's space; zero outside the list.
    engine::Vector3 GetPosition(int index) const;
    // The same point in world space.
    engine::Vector3 GetWorldPosition(int index) const;
    void SetPositions(const std::vector<engine::Vector2>& points);

  protected:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;

  private:
    std::vector<engine::Vector2> points_;
};
