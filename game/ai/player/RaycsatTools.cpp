/*
 * Answers whether a ball moving along a line would meet something, by casting rays through its
 * centre and along both sides. The single-hit tests try the centre first and use the sides only if
 * it misses, so one test costs one to three rays; the list version casts all three. All casts go
 * through the shared counts, which this code only raises and does not reset.
 */
#include "ai/player/RaycsatTools.h"

#include "core/DebugTools.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "table/TableLayers.h"

using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

RaycsatTools::Counts RaycsatTools::counts;

namespace {

// Gives -1 for a hit without an object, so such a hit is not taken for a ball.
int LayerOf(const RaycastHit& hit) {
    const engine::GameObject* object = hit.gameObject();
    return object ? object->layer() : -1;
}

}  // namespace

// The horizontal unit vector at right angles to dir: (1, 0, 0) gives (0, 0, 1). A vertical or zero
// dir has no such side, so callers need two points that differ in the table plane.
Vector3 RaycsatTools::Side(const Vector3& dir) {
    Vector3 side = Vector3::Cross(dir, Vector3::up);
    side.y = 0;
    return side.normalized();
}

bool RaycsatTools::Ray(const Vector3& from, const Vector3& dir, float length, int mask, RaycastHit& hit) {
    ++counts.rays;
    // The pockets are triggers: a mask that names them must see them.
    return Physics::Raycast(from, dir, hit, length, mask, engine::QueryTriggerInteraction::Collide);
}

// Here direction is the length of the rays; where they point comes from center and targetPos. On a
// miss type becomes None and mainHitInfo keeps its old content.
bool RaycsatTools::RaycsatSphere(const Vector3& center, const Vector3& targetPos, float ballSize, int mask,
                                 float direction, RaycastType& type, RaycastHit& mainHitInfo) {
    const Vector3 dir = targetPos - center;
    const Vector3 side = Side(dir);
    RaycastHit hit;
    RaycastType rayClass = RaycastType::Main;
    bool found = Ray(center, dir, direction, mask, hit);
    if (!found) {
        rayClass = RaycastType::Assist;
        // The second side ray is cast only if the first misses, so the plus side wins when both
        // would hit.
        found = Ray(center + side * ballSize, dir, direction, mask, hit) ||
                Ray(center - side * ballSize, dir, direction, mask, hit);
    }
    if (!found) {
        type = RaycastType::None;
        return false;
    }
    // A ball hit overrides the ray's class, so the caller learns of a ball whichever ray met it.
    type = LayerOf(hit) == TableLayers::Ball ? RaycastType::Ball : rayClass;
    mainHitInfo = hit;
    return true;
}

bool RaycsatTools::RaycsatSphere(const Vector3& center, const Vector3& targetPos, float ballSize, int mask,
                                 float direction, RaycastType& type) {
    const Vector3 dir = targetPos - center;
    const Vector3 side = Side(dir);
    RaycastHit hit;
    if (Ray(center, dir, direction, mask, hit)) {
        // Pocket counts as Ball for the centre ray alone. A side ray that meets a pocket stays
        // Assist, so the ball's edge touching a pocket is told apart from its centre running into
        // it.
        const int layer = LayerOf(hit);
        type = layer == TableLayers::Ball || layer == TableLayers::Pocket ? RaycastType::Ball
                                                                          : RaycastType::Main;
        return true;
    }
    if (Ray(center + side * ballSize, dir, direction, mask, hit) ||
        Ray(center - side * ballSize, dir, direction, mask, hit)) {
        type = LayerOf(hit) == TableLayers::Ball ? RaycastType::Ball : RaycastType::Assist;
        return true;
    }
    type = RaycastType::None;
    return false;
}

bool RaycsatTools::RaycsatSphere(const Vector3& center, const Vector3& targetPos, float ballSize, int mask,
                                 float direction) {
    RaycastType type;
    return RaycsatSphere(center, targetPos, ballSize, mask, direction, type);
}

// Here direction really is a direction and distance the length. The drawn lines end at direction *
// distance, so they match the rays when direction has unit length.
void RaycsatTools::RaycsatSphere(const Vector3& startPos, const Vector3& direction, float ballSize, int mask,
                                 float distance, std::vector<RaycastHit>& mainInfos,
                                 std::vector<RaycastHit>& f1Infos, std::vector<RaycastHit>& f2Infos) {
    const Vector3 side = Side(direction);
    const Vector3 starts[3] = {startPos, startPos + side * ballSize, startPos - side * ballSize};
    std::vector<RaycastHit>* outs[3] = {&mainInfos, &f1Infos, &f2Infos};
    for (int i = 0; i < 3; ++i) {
        ++counts.rays;
        *outs[i] = Physics::RaycastAll(starts[i], direction, distance, mask,
                                       engine::QueryTriggerInteraction::Collide);
    }
    DebugTools& debug = DebugTools::Instance();
    debug.ClearLines();
    for (const Vector3& start : starts)
        debug.CreateDebugLine(start, start + direction * distance);
}

// Triggers are ignored, unlike in Ray, so a sphere lying over a pocket does not count as
// overlapping it.
bool RaycsatTools::Overlaps(const Vector3& center, float radius, int mask) {
    ++counts.overlaps;
    return Physics::CheckSphere(center, radius, mask, engine::QueryTriggerInteraction::Ignore);
}
