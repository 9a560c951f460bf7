/*
 * Turns a pointer position into hits on scene objects, using the camera on the same object.
 * Raycast builds the ray and mask, and the static RaycastAll queries either the installed function
 * or the physics world, then cleans and sorts the hits. Raycast then filters by layer, applies the
 * limit and appends the results. GraphicRaycaster calls the same static query to find what blocks
 * its canvas.
 */
#include "engine/ui/events/PhysicsRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine::ui {
namespace {

// A function-local static is created at first use, so it is ready even for a call made during
// static initialization.
PhysicsRaycaster::RaycastFunction& Function() {
    static PhysicsRaycaster::RaycastFunction function;
    return function;
}

}  // namespace

void PhysicsRaycaster::SetRaycastFunction(RaycastFunction function) {
    Function() = std::move(function);
}

bool PhysicsRaycaster::HasRaycastFunction() {
    return static_cast<bool>(Function());
}

std::vector<PhysicsRaycastHit> PhysicsRaycaster::RaycastAll(const Ray& ray, float maxDistance,
                                                            int layerMask) {
    std::vector<PhysicsRaycastHit> hits;
    if (Function()) {
        hits = Function()(ray, maxDistance, layerMask);
    } else {
        for (const RaycastHit& hit : Physics::RaycastAll(ray, maxDistance, layerMask))
            if (Collider* collider = hit.collider.Get())
                hits.push_back({collider->gameObject(), hit.point, hit.normal, hit.distance});
    }
    // Runs for both sources, so callers can use gameObject without a null check.
    std::erase_if(hits, [](const PhysicsRaycastHit& h) { return !h.gameObject || !h.gameObject->IsAlive(); });
    std::stable_sort(hits.begin(), hits.end(), [](const PhysicsRaycastHit& a, const PhysicsRaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

Camera* PhysicsRaycaster::eventCamera() const {
    return GetComponent<Camera>();
}

int PhysicsRaycaster::finalEventMask() const {
    Camera* camera = eventCamera();
    // A layer needs its bit in both masks: 6 & 3 = 2 leaves only layer 1. Without a camera, -1 has
    // every bit set.
    return camera ? camera->cullingMask & eventMask : -1;
}

void PhysicsRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Camera* camera = eventCamera();
    if (!camera || !camera->isActiveAndEnabled()) return;
    Vector3 viewport = camera->ScreenToViewportPoint({eventData.position.x, eventData.position.y, 0});
    if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return;
    Ray ray = camera->ScreenPointToRay({eventData.position.x, eventData.position.y, 0});
    float maxDistance = camera->farClipPlane - camera->nearClipPlane;
    int mask = finalEventMask();
    auto hits = RaycastAll(ray, maxDistance, mask);
    // An installed function may ignore the mask, so layers are checked again. The range test comes
    // first to keep the shift valid.
    std::erase_if(hits, [mask](const PhysicsRaycastHit& h) {
        int layer = h.gameObject->layer();
        return layer < 0 || layer > 31 || (mask & (1 << layer)) == 0;
    });
    // Cuts after sorting and filtering, so the nearest accepted hits remain.
    if (maxRayIntersections > 0 && static_cast<int>(hits.size()) > maxRayIntersections)
        hits.resize(static_cast<size_t>(maxRayIntersections));
    for (const PhysicsRaycastHit& hit : hits) {
        RaycastResult r;
        r.gameObject = hit.gameObject;
        r.module = this;
        r.distance = hit.distance;
        r.worldPosition = hit.point;
        r.worldNormal = hit.normal;
        r.screenPosition = eventData.position;
        r.index = static_cast<float>(results.size());
        results.push_back(r);
    }
}

}  // namespace engine::ui
