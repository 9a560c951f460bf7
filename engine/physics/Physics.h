#pragma once
// The physics world of the running engine: settings, the layer collision matrix and queries.
// Lengths are world units, masses mass units, times seconds (see Rigidbody.h).
//
// Each Runtime has its own world (made on first use, released with the Runtime). It steps inside
// every fixed step, after FixedUpdate: moved transforms are synced into it, the simulation runs
// subSteps() internal steps of fixedDeltaTime / subSteps() each, moving bodies are written back to
// their transforms, then trigger callbacks and after them collision callbacks are delivered.
//
// Sub-steps: 8 by default. At the fastest shot the game makes (about 85 units/s, the speed cap of
// its boosters; a full-power strike with the strongest cue) a ball moves 85 x 0.02 / 8 = 0.21
// units per sub-step, less than half a ball radius (0.25), so ball-ball and ball-cushion contacts
// are found before the balls overlap deeply. Bodies in a continuous detection mode are also swept
// when they move further than half their radius in one sub-step.
//
// Callbacks (to every Behaviour of the object, enabled or not): OnTriggerEnter / Stay / Exit go to
// the objects of both colliders, and to their rigid bodies' objects when those differ;
// OnCollisionEnter / Stay / Exit go to each side's rigid-body object (the collider's own object when
// it has no rigid body). Collisions need a non-kinematic body on one side, triggers a rigid body
// on one side. A pair touches when its surfaces are within 0.001 at the end of any sub-step of the
// fixed step; contact points are those of the first such sub-step, the impulse is the sum over the
// step. Pairs are reported in the order their colliders joined the world, the earlier collider's
// side first, triggers before collisions. Stay callbacks pause while no body of the pair is awake.
// A collider that leaves the world (disabled, deactivated, destroyed) ends its contacts silently:
// no exit callbacks on either side; a callback that disables a collider ends that collider's
// pending callbacks of the step.
//
// Determinism: the same objects created in the same order and the same shot give bit-identical
// results, in one run and across runs (no clock, no threads, no fused multiply-adds). Bullet keeps
// contact caches from earlier shots, so a shot replayed in the same world matches only when
// ResetSimulationState() is called right before both strikes: it rebuilds the world from the
// current objects, so that what follows depends only on their positions, rotations and velocities.
#include <span>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
namespace detail {
class PhysicsWorld;
}

class Physics {
  public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    // (0, -9.81, 0) by default.
    static Vector3 gravity();
    static void SetGravity(const Vector3& value);
    // Whether queries with QueryTriggerInteraction::UseGlobal report triggers (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    // Relative speed below which contacts do not bounce (default 2).
    static float bounceThreshold();
    static void SetBounceThreshold(float value);
    // Sleep energy given to new bodies (default 0.005).
    static float sleepThreshold();
    static void SetSleepThreshold(float value);
    // Angular speed limit given to new bodies (default 7 radians per second).
    static float defaultMaxAngularSpeed();
    static void SetDefaultMaxAngularSpeed(float value);
    // Internal steps per fixed step (default 8; at least 1).
    static int subSteps();
    static void SetSubSteps(int value);

    // With autoSimulation off the fixed step leaves the world alone; Simulate steps it by hand
    // (with callbacks). Simulate refuses to run from inside a physics callback.
    static bool autoSimulation();
    static void SetAutoSimulation(bool value);
    static void Simulate(float step);
    // With autoSyncTransforms on (the default) every query first picks up moved transforms.
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool value);
    static void SyncTransforms();
    static void ResetSimulationState();

    // Layer collision matrix; changes take effect at the next step or query.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Rays. A collider that contains the ray's origin is not reported. The direction need not be
    // normalised; a zero direction hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(
        const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(
        const Vector3& start, const Vector3& end, RaycastHit& hitInfo, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    // The nearest hits that fit into `results`; returns how many were written.
    static int RaycastNonAlloc(
        const Ray& ray, std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

    // Swept spheres. A collider that overlaps (or touches) the sphere at its start is not
    // reported. The hit point is on the hit collider's surface; the sphere's centre at the
    // contact is origin + direction * distance.
    static bool SphereCast(
        const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(
        const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(
        const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    // Every hit, nearest first.
    static std::vector<RaycastHit> SphereCastAll(
        const Vector3& origin, float radius, const Vector3& direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(
        const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(
        const Vector3& origin, float radius, const Vector3& direction, std::span<RaycastHit> results,
        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

    // Colliders overlapping or touching the sphere, in the order they joined the world.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& position, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(
        const Vector3& position, float radius, std::span<Collider*> results, int layerMask = AllLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(
        const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
};

// Many queries over a world that stands still: the world picks up moved transforms and changed
// components once, when the batch opens, instead of before every query. Nothing may move, change
// layer or be added or removed while it is open; it must not span a physics step.
class PhysicsQueryBatch {
  public:
    PhysicsQueryBatch();
    ~PhysicsQueryBatch();
    PhysicsQueryBatch(const PhysicsQueryBatch&) = delete;
    PhysicsQueryBatch& operator=(const PhysicsQueryBatch&) = delete;

  private:
    detail::PhysicsWorld* world_;
};

}  // namespace engine
