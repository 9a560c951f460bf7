/*
 * Converts between screen points and the planes of UI rectangles. The containment test builds on
 * the local-space conversion, which builds on the world-space one, so a miss in the plane
 * intersection makes all three return false. Without a camera, world x and y are taken as screen
 * pixels and no projection is done.
 */
#include "engine/render/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const ui::RectTransform* rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    // Set before any test, so a caller that ignores a false result reads zero.
    worldPoint = Vector3::zero;
    if (!rect) return false;
    Vector3 normal = rect->rotation() * Vector3::back;
    Vector3 onPlane = rect->position();
    if (!camera) {
        // Overlay: the screen point is a line along z through world space.
        if (std::fabs(normal.z) < 1e-6f) return false;
        // The plane equation solved for z. With normal (0, 0, -1) through a point at z = 5 the dot
        // product is -5, and -5 / -1 gives z = 5 for any screen point.
        float z =
            (Vector3::Dot(normal, onPlane) - normal.x * screenPoint.x - normal.y * screenPoint.y) / normal.z;
        worldPoint = {screenPoint.x, screenPoint.y, z};
        return true;
    }
    Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    float denominator = Vector3::Dot(normal, ray.direction());
    // A ray almost parallel to the plane would divide by nearly zero and give a meaningless
    // distance.
    if (std::fabs(denominator) < 1e-6f) return false;
    float distance = Vector3::Dot(normal, onPlane - ray.origin()) / denominator;
    // A negative distance is a hit behind the ray's origin.
    if (distance < 0) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const ui::RectTransform* rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    localPoint = Vector2::zero;
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    // rect is not null here: the call above returns false for a null one.
    Vector3 local = rect->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const ui::RectTransform* rect,
                                                        const Vector2& screenPoint, const Camera* camera,
                                                        const Vector4& padding) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // Padding moves each edge inwards: for x from 0 to 100 with padding.x and padding.z at 10,
    // local x must be in 10 <= x < 90.
    Rect r = rect->rect();
    // Half-open like Rect::Contains, so that neighbours never both contain a point.
    return local.x >= r.xMin() + padding.x && local.x < r.xMax() - padding.z &&
           local.y >= r.yMin() + padding.y && local.y < r.yMax() - padding.w;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    Vector3 p = camera->WorldToScreenPoint(worldPoint);
    return {p.x, p.y};
}

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, const Vector2& screenPoint) {
    if (camera) return camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    // Starts at z = -100 and runs along z, so rectangles on planes around z = 0 lie ahead of the
    // origin.
    return Ray({screenPoint.x, screenPoint.y, -100.0f}, Vector3::forward);
}

}  // namespace engine
