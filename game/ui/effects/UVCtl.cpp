/*
 * Shifts the material's main texture offset by speed and frame time, each axis wrapped within its
 * own area.
 */
#include "ui/effects/UVCtl.h"

#include "engine/core/Time.h"

namespace {

float Wrap(float value, const engine::Vector2& area) {
    if (value < area.x) value = area.y;
    if (value > area.y) value = area.x;
    return value;
}

}  // namespace

void UVCtl::Update() {
    if (!material) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector2 offset = material->mainTextureOffset();
    material->SetMainTextureOffset(
        {Wrap(offset.x - dt * speed_x, area_x), Wrap(offset.y - dt * speed_y, area_y)});
}
