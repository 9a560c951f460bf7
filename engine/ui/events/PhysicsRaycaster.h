#pragma once
// Raycasts the scene's colliders for the event system, through the camera on the same object, so
// that 3D objects receive pointer events (after UI in front of them). Only layers in both the
// camera's culling mask and eventMask count.
//
// The physics area provides the query: SetRaycastFunction installs a function that returns every
// collider hit along a ray (any order; the raycaster sorts by distance). Without one the raycaster
// finds nothing.
#include <functional>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/ui/events/BaseRaycaster.h"

namespace engine::ui {

struct PhysicsRaycastHit {
    GameObject* gameObject = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

class PhysicsRaycaster : public BaseRaycaster {
  public:
    using RaycastFunction =
        std::function<std::vector<PhysicsRaycastHit>(const Ray& ray, float maxDistance, int layerMask)>;

    PhysicsRaycaster() = default;
    PhysicsRaycaster(const PhysicsRaycaster& other) = default;

    // Process-wide; an empty function removes it.
    static void SetRaycastFunction(RaycastFunction function);
    static bool HasRaycastFunction();
    // All hits along the ray (empty without a raycast function).
    static std::vector<PhysicsRaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask);

    int eventMask = -1;
    // At most this many hits (0: all).
    int maxRayIntersections = 0;

    Camera* eventCamera() const override;
    int finalEventMask() const;
    void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) override;
};

}  // namespace engine::ui
