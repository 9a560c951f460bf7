/*
 * Forwards the static Physics calls to the world of the running engine, looked up anew on each
 * call. Numeric settings are checked or clamped before they are stored. Queries build a filter,
 * let the world fill a shared static buffer, and convert its contents into the caller's result
 * type. Ray and sphere casts also hand back the length they really used, which must reach ToHit
 * together with the hits, because raw hits hold fractions of it. The next query overwrites the
 * buffers, so results are copied out before a function returns.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using detail::PhysicsWorld;
using detail::QueryFilter;
using detail::RawHit;

// Do not cache the result across calls: each Runtime has its own world.
PhysicsWorld& World() {
    return PhysicsWorld::Current();
}

// Guards the use of a layer as an array index and as a shift count: shifting a 32-bit value by 32
// or by a negative count is undefined in C++.
bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < 32) return true;
    Log::Errorf("{}: layer {} is out of range [0...31]", what, layer);
    return false;
}

// Shared by the ray and sphere casts, so its capacity is kept and repeated queries stop allocating
// once it has grown. It is a plain static without a lock: the next query, also one from another
// thread, overwrites the hits.
std::vector<RawHit>& Scratch() {
    static std::vector<RawHit> hits;
    return hits;
}

// length must be the value written by the query that filled raw, or the distances come out wrongly
// scaled. It is not read when raw is empty.
std::vector<RaycastHit> ToHits(PhysicsWorld& world, const std::vector<RawHit>& raw, float length) {
    std::vector<RaycastHit> hits;
    hits.reserve(raw.size());
    for (const RawHit& h : raw)
        hits.push_back(world.ToHit(h, length));
    return hits;
}

int CopyHits(PhysicsWorld& world, const std::vector<RawHit>& raw, float length, std::span<RaycastHit> out) {
    // The smaller count wins: 5 raw hits and 3 slots copy the first 3 and return 3, an empty span
    // returns 0. Slots past the returned count keep their old contents.
    size_t n = std::min(raw.size(), out.size());
    for (size_t i = 0; i < n; ++i)
        out[i] = world.ToHit(raw[i], length);
    return static_cast<int>(n);
}

}  // namespace

Vector3 Physics::gravity() {
    return World().settings().gravity;
}

void Physics::SetGravity(const Vector3& value) {
    // One NaN or infinite component rejects the whole vector and the former gravity stays;
    // otherwise it would spread into the velocities of the bodies.
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z)) {
        Log::Error("Physics gravity must be finite; ignored");
        return;
    }
    World().SetGravity(value);
}

bool Physics::queriesHitTriggers() {
    return World().settings().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool value) {
    World().settings().queriesHitTriggers = value;
}

float Physics::bounceThreshold() {
    return World().settings().bounceThreshold;
}

void Physics::SetBounceThreshold(float value) {
    // Negative values become 0, and so does NaN, since its comparison with 0 is false.
    // SetSleepThreshold and SetDefaultMaxAngularSpeed use the same form.
    World().SetBounceThreshold(value >= 0 ? value : 0);
}

float Physics::sleepThreshold() {
    return World().settings().sleepThreshold;
}

void Physics::SetSleepThreshold(float value) {
    World().settings().sleepThreshold = value >= 0 ? value : 0;
}

float Physics::defaultMaxAngularSpeed() {
    return World().settings().maxAngularSpeed;
}

void Physics::SetDefaultMaxAngularSpeed(float value) {
    World().settings().maxAngularSpeed = value >= 0 ? value : 0;
}

int Physics::subSteps() {
    return World().settings().subSteps;
}

void Physics::SetSubSteps(int value) {
    // The lower bound keeps the division of the fixed step by this count valid, the upper one
    // limits its cost: 0 becomes 1, 5000 becomes 1000.
    World().settings().subSteps = std::clamp(value, 1, 1000);
}

bool Physics::autoSimulation() {
    return World().settings().autoSimulation;
}

void Physics::SetAutoSimulation(bool value) {
    World().settings().autoSimulation = value;
}

void Physics::Simulate(float step) {
    World().Step(step);
}

bool Physics::autoSyncTransforms() {
    return World().settings().autoSyncTransforms;
}

void Physics::SetAutoSyncTransforms(bool value) {
    World().settings().autoSyncTransforms = value;
}

void Physics::SyncTransforms() {
    // True asks for moved transforms to be picked up whatever autoSyncTransforms says; the queries
    // pass that setting instead.
    World().Flush(true);
}

// Keeps the world it opened, so that the destructor closes the batch on the same one even if the
// current world has changed. That world must outlive the batch.
PhysicsQueryBatch::PhysicsQueryBatch() : world_(&World()) {
    world_->BeginQueryBatch();
}

PhysicsQueryBatch::~PhysicsQueryBatch() {
    world_->EndQueryBatch();
}

void Physics::ResetSimulationState() {
    PhysicsWorld& world = World();
    // A rebuild would replace objects that the running step or callback loop is still using.
    if (world.InCallbacks()) {
        Log::Error("Physics state can't be reset from inside a physics step or callback");
        return;
    }
    world.ResetSimulationState();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1, "IgnoreLayerCollision") || !ValidLayer(layer2, "IgnoreLayerCollision")) return;
    // Inverted, because the matrix stores which layers do collide: ignore = true clears the pair.
    World().SetLayerCollision(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1, "GetIgnoreLayerCollision") || !ValidLayer(layer2, "GetIgnoreLayerCollision"))
        return false;
    // A set bit means the pair collides. Layers 3 and 5 test the value 32 in collisionMask[3], and
    // a cleared bit answers true. One of the pair's two rows is read, so SetLayerCollision has to
    // keep both in step.
    return (World().settings().collisionMask[static_cast<size_t>(layer1)] & (1u << layer2)) == 0;
}

// ---- rays ----

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction interaction) {
    PhysicsWorld& world = World();
    float length = 0;
    return world.RayTest(origin, direction, maxDistance, world.MakeFilter(layerMask, interaction), false,
                         Scratch(), length);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction interaction) {
    PhysicsWorld& world = World();
    float length = 0;
    auto& raw = Scratch();
    // On a miss hitInfo keeps its old contents, so callers must check the result first.
    if (!world.RayTest(origin, direction, maxDistance, world.MakeFilter(layerMask, interaction), false, raw,
                       length))
        return false;
    hitInfo = world.ToHit(raw.front(), length);
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction interaction) {
    return Raycast(ray.origin(), ray.direction(), maxDistance, layerMask, interaction);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction interaction) {
    return Raycast(ray.origin(), ray.direction(), hitInfo, maxDistance, layerMask, interaction);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction interaction) {
    // The world normalises the direction itself, so d gives both direction and range: from (0, 0,
    // 0) to (3, 4, 0) it tests 5 units. Equal points give range 0, which RayTest answers with no
    // hit.
    Vector3 d = end - start;
    return Raycast(start, d, d.magnitude(), layerMask, interaction);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo, int layerMask,
                       QueryTriggerInteraction interaction) {
    Vector3 d = end - start;
    return Raycast(start, d, hitInfo, d.magnitude(), layerMask, interaction);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction interaction) {
    PhysicsWorld& world = World();
    float length = 0;
    auto& raw = Scratch();
    world.RayTest(origin, direction, maxDistance, world.MakeFilter(layerMask, interaction), true, raw,
                  length);
    return ToHits(world, raw, length);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction interaction) {
    return RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask, interaction);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction interaction) {
    PhysicsWorld& world = World();
    float length = 0;
    auto& raw = Scratch();
    world.RayTest(ray.origin(), ray.direction(), maxDistance, world.MakeFilter(layerMask, interaction), true,
                  raw, length);
    // RayTest has sorted raw by distance, so a span that is too short loses the farthest hits.
    return CopyHits(world, raw, length, results);
}

// ---- sphere casts ----

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask, QueryTriggerInteraction interaction) {
    PhysicsWorld& world = World();
    float length = 0;
    auto& raw = Scratch();
    if (!world.SphereSweep(origin, radius, direction, maxDistance, world.MakeFilter(layerMask, interaction),
                           false, raw, length))
        return false;
    hitInfo = world.ToHit(raw.front(), length);
    return true;
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                         QueryTriggerInteraction interaction) {
    PhysicsWorld& world = World();
    float length = 0;
    return world.SphereSweep(ray.origin(), radius, ray.direction(), maxDistance,
                             world.MakeFilter(layerMask, interaction), false, Scratch(), length);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction interaction) {
    return SphereCast(ray.origin(), radius, ray.direction(), hitInfo, maxDistance, layerMask, interaction);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask,
                                               QueryTriggerInteraction interaction) {
    PhysicsWorld& world = World();
    float length = 0;
    auto& raw = Scratch();
    world.SphereSweep(origin, radius, direction, maxDistance, world.MakeFilter(layerMask, interaction), true,
                      raw, length);
    return ToHits(world, raw, length);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction interaction) {
    return SphereCastAll(ray.origin(), radius, ray.direction(), maxDistance, layerMask, interaction);
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask,
                                QueryTriggerInteraction interaction) {
    PhysicsWorld& world = World();
    float length = 0;
    auto& raw = Scratch();
    world.SphereSweep(origin, radius, direction, maxDistance, world.MakeFilter(layerMask, interaction), true,
                      raw, length);
    return CopyHits(world, raw, length, results);
}

// ---- overlaps ----

namespace {

std::vector<detail::ColliderState*>& OverlapScratch() {
    static std::vector<detail::ColliderState*> found;
    return found;
}

bool Overlap(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction interaction) {
    auto& found = OverlapScratch();
    // Cleared before the radius check, so that a rejected call leaves no colliders of an earlier
    // one behind.
    found.clear();
    if (!(radius >= 0)) {
        Log::Errorf("Overlap test radius must be non-negative, got {}", radius);
        return false;
    }
    PhysicsWorld& world = World();
    // Overlaps does not flush by itself, unlike RayTest and SphereSweep, so it has to happen
    // first.
    world.Flush(world.settings().autoSyncTransforms);
    world.Overlaps(position, radius, world.MakeFilter(layerMask, interaction), 0, found);
    return !found.empty();
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction interaction) {
    std::vector<Collider*> out;
    if (!Overlap(position, radius, layerMask, interaction)) return out;
    for (detail::ColliderState* state : OverlapScratch())
        out.push_back(state->owner);
    return out;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction interaction) {
    if (!Overlap(position, radius, layerMask, interaction)) return 0;
    const auto& found = OverlapScratch();
    // Cut in joining order, not by distance: a short span may leave out the nearest collider.
    size_t n = std::min(found.size(), results.size());
    for (size_t i = 0; i < n; ++i)
        results[i] = found[i]->owner;
    return static_cast<int>(n);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction interaction) {
    return Overlap(position, radius, layerMask, interaction);
}

}  // namespace engine
