#pragma once
// Raycasts the scene's colliders for the event system, through the camera on the same object, so
// that 3D objects receive pointer events (after UI in front of them). Only layers in both the
// camera's culling mask and eventMask count.
//
// The query is Physics::RaycastAll (triggers as Physics::queriesHitTriggers says); each hit is
// the collider's object. SetRaycastFunction replaces the query (tests, or a scene with its own
// picking): the function returns every hit along a ray in any order; the raycaster sorts them.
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

    // Process-wide; an empty function goes back to the physics world.
    static void SetRaycastFunction(RaycastFunction function);
    static bool HasRaycastFunction();
    // All hits along the ray, nearest first.
    static std::vector<PhysicsRaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask);

    int eventMask = -1;
    // At most this many hits (0: all).
    int maxRayIntersections = 0;

    Camera* eventCamera() const override;
    int finalEventMask() const;
    void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) override;
};

}  // namespace engine::ui
