// Ray casts, sphere casts and overlap tests of the physics world.
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {
namespace {

// Longest ray or sweep handed to Bullet: past the world's bounds nothing can be hit, and short
// segments keep hit fractions precise.
float QueryLength(const btBroadphaseInterface& broadphase, const Vector3& origin, float maxDistance) {
    btVector3 min, max;
    broadphase.getBroadphaseAabb(min, max);
    btVector3 o = ToBt(origin);
    btVector3 far(std::max(std::abs(o.x() - min.x()), std::abs(o.x() - max.x())),
                  std::max(std::abs(o.y() - min.y()), std::abs(o.y() - max.y())),
                  std::max(std::abs(o.z() - min.z()), std::abs(o.z() - max.z())));
    float reach = far.length() + 1.0f;
    if (!std::isfinite(reach)) reach = 1e6f;
    return std::min(maxDistance, reach);
}

bool ValidDirection(const Vector3& direction, btVector3& unit) {
    float length = direction.magnitude();
    if (!(length > 1e-12f) || !std::isfinite(length)) return false;
    unit = ToBt(direction) / length;
    return true;
}

bool FinitePoint(const Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

int ShapeIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

void SortHits(std::vector<RawHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RawHit& x, const RawHit& y) {
        if (x.fraction != y.fraction) return x.fraction < y.fraction;
        return x.collider->seq < y.collider->seq;
    });
}

struct RayQuery : btCollisionWorld::RayResultCallback {
    RayQuery(const QueryFilter& filter, bool all, std::vector<RawHit>& hits, const btVector3& from,
             const btVector3& to)
        : filter(filter), all(all), hits(hits), from(from), to(to) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_collisionObject;
        int index = ShapeIndex(result.m_localShapeInfo);
        ColliderState* collider = ColliderOf(object, index);
        if (!collider || !filter.Accepts(collider)) return m_closestHitFraction;
        RawHit hit;
        hit.collider = collider;
        hit.fraction = result.m_hitFraction;
        hit.point = from.lerp(to, result.m_hitFraction);
        hit.normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit.normal.safeNormalize();
        bool mesh = collider->shape && collider->shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
        hit.triangleIndex = mesh ? index : -1;
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        if (!m_collisionObject || hit.fraction < m_closestHitFraction) {
            best = hit;
            m_collisionObject = object;
            m_closestHitFraction = hit.fraction;
        }
        return m_closestHitFraction;
    }

    const QueryFilter& filter;
    bool all;
    std::vector<RawHit>& hits;
    btVector3 from, to;
    RawHit best;
};

struct SweepQuery : btCollisionWorld::ConvexResultCallback {
    SweepQuery(const QueryFilter& filter, bool all, std::vector<RawHit>& hits, const btVector3& from,
               const btVector3& direction, btScalar length, btScalar radius)
        : filter(filter),
          all(all),
          hits(hits),
          from(from),
          direction(direction),
          length(length),
          radius(radius) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_hitCollisionObject;
        int index = ShapeIndex(result.m_localShapeInfo);
        ColliderState* collider = ColliderOf(object, index);
        if (!collider || !filter.Accepts(collider)) return m_closestHitFraction;
        RawHit hit;
        hit.collider = collider;
        hit.fraction = result.m_hitFraction;
        hit.point = result.m_hitPointLocal;
        hit.normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit.normal.safeNormalize();
        bool mesh = collider->shape && collider->shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
        hit.triangleIndex = mesh ? index : -1;
        RefineSphereHit(object, index, collider, hit);
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        if (hit.fraction < m_closestHitFraction) {
            best = hit;
            found = true;
            m_closestHitFraction = hit.fraction;
        }
        return m_closestHitFraction;
    }

    // The swept sphere meets a sphere where their centres are r1 + r2 apart: solved exactly
    // instead of Bullet's iterative estimate.
    void RefineSphereHit(const btCollisionObject* object, int index, const ColliderState* collider,
                         RawHit& hit) const {
        if (!collider->shape || collider->shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return;
        btTransform pose = object->getWorldTransform();
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->isCompound())
            pose = pose * static_cast<const btCompoundShape*>(shape)->getChildTransform(index);
        btScalar other = static_cast<const btSphereShape*>(collider->shape.get())->getRadius();
        btVector3 center = pose.getOrigin();
        btVector3 m = from - center;
        btScalar reach = radius + other;
        btScalar b = m.dot(direction);
        btScalar c = m.length2() - reach * reach;
        btScalar disc = b * b - c;
        if (disc < 0) return;
        btScalar t = -b - std::sqrt(disc);
        if (t < 0 || t > length) return;
        btVector3 normal = from + direction * t - center;
        if (normal.length2() < 1e-12f) return;
        normal.normalize();
        hit.fraction = t / length;
        hit.normal = normal;
        hit.point = center + normal * other;
    }

    const QueryFilter& filter;
    bool all;
    std::vector<RawHit>& hits;
    btVector3 from, direction;
    btScalar length, radius;
    RawHit best;
    bool found = false;
};

struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    OverlapQuery(const QueryFilter& filter, const btCollisionObject* probe, float tolerance,
                 std::vector<ColliderState*>& out)
        : filter(filter), probe(probe), tolerance(tolerance), out(out) {
        m_closestDistanceThreshold = tolerance;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int,
                             int index0, const btCollisionObjectWrapper* wrapper1, int, int index1) override {
        if (point.getDistance() > tolerance) return 0;
        bool otherIsFirst = wrapper0->getCollisionObject() != probe;
        const btCollisionObjectWrapper* other = otherIsFirst ? wrapper0 : wrapper1;
        ColliderState* collider = ColliderOfShape(other->getCollisionShape());
        if (!collider) collider = ColliderOf(other->getCollisionObject(), otherIsFirst ? index0 : index1);
        if (!collider || !filter.Accepts(collider)) return 0;
        if (std::find(out.begin(), out.end(), collider) == out.end()) out.push_back(collider);
        return 0;
    }

    const QueryFilter& filter;
    const btCollisionObject* probe;
    float tolerance;
    std::vector<ColliderState*>& out;
};

}  // namespace

bool QueryFilter::Accepts(const ColliderState* collider) const {
    int layer = collider->owner->gameObject()->layer();
    if ((layerMask & (1u << static_cast<unsigned>(layer))) == 0) return false;
    if (collider->trigger && !hitTriggers) return false;
    return std::find(excluded.begin(), excluded.end(), collider) == excluded.end();
}

bool QueryFilter::AcceptsObject(const btCollisionObject* object) const {
    if (object->getUserIndex() == kColliderObject)
        return Accepts(static_cast<const ColliderState*>(object->getUserPointer()));
    if (object->getUserIndex() != kBodyObject) return false;
    const auto* body = static_cast<const BodyState*>(object->getUserPointer());
    if (body->solids.empty()) return false;
    // Compound shapes are filtered per child when hit.
    return body->solids.size() > 1 || Accepts(body->solids.front());
}

QueryFilter PhysicsWorld::MakeFilter(int layerMask, QueryTriggerInteraction interaction) const {
    QueryFilter filter;
    filter.layerMask = static_cast<uint32_t>(layerMask);
    filter.hitTriggers = interaction == QueryTriggerInteraction::Collide ||
                         (interaction == QueryTriggerInteraction::UseGlobal && settings_.queriesHitTriggers);
    return filter;
}

RaycastHit PhysicsWorld::ToHit(const RawHit& raw, float length) const {
    RaycastHit hit;
    hit.point = ToEngine(raw.point);
    hit.normal = ToEngine(raw.normal);
    hit.distance = raw.fraction * length;
    hit.collider = Ref<Collider>(raw.collider->owner);
    hit.rigidbody = Ref<Rigidbody>(raw.collider->body ? raw.collider->body->owner : nullptr);
    hit.triangleIndex = raw.triangleIndex;
    return hit;
}

bool PhysicsWorld::RayTest(const Vector3& origin, const Vector3& direction, float maxDistance,
                           const QueryFilter& filter, bool all, std::vector<RawHit>& hits, float& length) {
    hits.clear();
    btVector3 unit;
    if (!(maxDistance > 0) || !FinitePoint(origin) || !ValidDirection(direction, unit)) return false;
    Flush(settings_.autoSyncTransforms);
    length = QueryLength(*broadphase_, origin, maxDistance);
    btVector3 from = ToBt(origin);
    btVector3 to = from + unit * length;
    RayQuery query(filter, all, hits, from, to);
    world_->rayTest(from, to, query);
    if (all) {
        SortHits(hits);
    } else if (query.m_collisionObject) {
        hits.push_back(query.best);
    }
    return !hits.empty();
}

bool PhysicsWorld::SphereSweep(const Vector3& origin, float radius, const Vector3& direction,
                               float maxDistance, QueryFilter filter, bool all, std::vector<RawHit>& hits,
                               float& length) {
    hits.clear();
    btVector3 unit;
    if (!(maxDistance > 0) || !FinitePoint(origin) || !ValidDirection(direction, unit) || !(radius >= 0))
        return false;
    if (radius < 1e-6f) return RayTest(origin, direction, maxDistance, filter, all, hits, length);
    Flush(settings_.autoSyncTransforms);
    startOverlaps_.clear();
    Overlaps(origin, radius, filter, 1e-4f * std::max(1.0f, radius), startOverlaps_);
    filter.excluded = startOverlaps_;
    length = QueryLength(*broadphase_, origin, maxDistance) + radius;
    length = std::min(length, maxDistance);
    btVector3 from = ToBt(origin);
    btSphereShape sphere(radius);
    SweepQuery query(filter, all, hits, from, unit, length, radius);
    world_->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                            btTransform(btQuaternion::getIdentity(), from + unit * length), query);
    if (all) {
        SortHits(hits);
    } else if (query.found) {
        hits.push_back(query.best);
    }
    return !hits.empty();
}

void PhysicsWorld::Overlaps(const Vector3& center, float radius, const QueryFilter& filter, float tolerance,
                            std::vector<ColliderState*>& out) {
    if (!FinitePoint(center) || !(radius >= 0)) return;
    queryShape_.setUnscaledRadius(radius);
    queryObject_.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    size_t before = out.size();
    OverlapQuery query(filter, &queryObject_, tolerance, out);
    world_->contactTest(&queryObject_, query);
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(before), out.end(),
              [](const ColliderState* x, const ColliderState* y) { return x->seq < y->seq; });
}

}  // namespace engine::detail
