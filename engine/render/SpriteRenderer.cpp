/*
 * Computes a sprite's rectangle around its pivot and takes it into world space.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds SpriteRenderer::localBounds() const {
    if (!sprite || !(sprite->pixelsPerUnit > 0)) return Bounds();
    const float w = sprite->width / sprite->pixelsPerUnit;
    const float h = sprite->height / sprite->pixelsPerUnit;
    float left = -sprite->pivotX * w;
    float bottom = -sprite->pivotY * h;
    // Mirrors around the pivot: width 2 with pivotX 0.25 spans -0.5 to 1.5, and flipped -1.5 to
    // 0.5.
    if (flipX) left = -(left + w);
    if (flipY) bottom = -(bottom + h);
    Bounds b;
    b.SetMinMax(Vector3(left, bottom, 0), Vector3(left + w, bottom + h, 0));
    return b;
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Renderer::bounds();
    return WorldBounds(localBounds());
}

}  // namespace engine
