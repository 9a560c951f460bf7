#pragma once
// Draws a sprite in the scene, tinted by a colour and optionally mirrored.
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/res/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
  public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other) = default;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;

    // The sprite's rectangle (its pixel size over pixels per unit, placed by its pivot; mirrored
    // by the flips) in world space; a point at the object without a sprite.
    Bounds bounds() const override;
    // The same rectangle in the object's local space.
    Bounds localBounds() const;
};

}  // namespace engine
