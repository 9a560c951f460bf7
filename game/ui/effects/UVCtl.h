#pragma once
// A texture that scrolls continuously, wrapping inside a window of offsets.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"
#include "engine/render/Material.h"

class UVCtl : public engine::Behaviour {
  public:
    std::shared_ptr<engine::Material> material;
    // Offset units per second.
    float speed_x = 1;
    float speed_y = 1;
    // Minimum and maximum.
    engine::Vector2 area_x{-1, 1};
    engine::Vector2 area_y{-1, 1};

    void Update() override;
};
