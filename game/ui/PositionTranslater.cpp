/*
 * Projects a world point to the screen with one camera and back with another; if either camera is
 * missing, the point comes back unchanged.
 */
#include "ui/PositionTranslater.h"

#include "engine/render/Camera.h"

engine::Vector3 PositionTranslater::CalculateWorldPosition(const engine::Camera* source,
                                                           const engine::Vector3& worldPos,
                                                           const engine::Camera* target) const {
    if (!source || !target) return worldPos;
    engine::Vector3 screen = source->WorldToScreenPoint(worldPos);
    screen.z = 0;
    return target->ScreenToWorldPoint(screen);
}
