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
    // far holds, per axis, the distance from the origin to the remoter bound, so its length is the
    // distance to the farthest corner of the world's box. With bounds from -10 to 10 on each axis
    // and the origin at 0 that is 17.3, and reach becomes 18.3. An infinite maxDistance is cut
    // down to this.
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
    // The negated comparison rejects NaN as well as vectors too short to give a meaningful
    // direction. unit is not written on failure.
    if (!(length > 1e-12f) || !std::isfinite(length)) return false;
    unit = ToBt(direction) / length;
    return true;
}

bool FinitePoint(const Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Bullet passes null for shapes without parts, which becomes -1. For a compound the same field
// carries the child's index, for a mesh the triangle's.
int ShapeIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// First time t in [0, length] at which the point from + direction * t is `reach` away from
// `center`; false when it never is, or already is at the start.
bool SphereEntry(const btVector3& from, const btVector3& direction, btScalar length, const btVector3& center,
                 btScalar reach, btScalar& t) {
    // Solves |m + direction * t| = reach, which for a unit direction is t*t + 2bt + c = 0. From
    // (0, 0, 0) along x towards a center at (5, 0, 0) with reach 1: c = 24, b = -5, disc = 1, and
    // the smaller root is t = 5 - 1 = 4.
    btVector3 m = from - center;
    btScalar c = m.length2() - reach * reach;
    // A start inside or on the sphere is no entry; this keeps a ray from reporting the sphere it
    // begins in.
    if (c <= 0) return false;
    btScalar b = m.dot(direction);
    if (b >= 0) return false;
    btScalar disc = b * b - c;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0 && t <= length;
}

// First time at which the segment point enters the capsule around a..b of radius `rho`.
bool CapsuleEntry(const btVector3& o, const btVector3& d, btScalar length, const btVector3& a,
                  const btVector3& b, btScalar rho, btScalar& t, btVector3& normal) {
    // The distance from the moving point to the axis line, squared and multiplied by baba to avoid
    // normalising ba, leads to side * t*t + 2Bt + C = 0. d must have unit length.
    btVector3 ba = b - a;
    btVector3 oa = o - a;
    btScalar baba = ba.dot(ba);
    btScalar bard = ba.dot(d);
    btScalar baoa = ba.dot(oa);
    btScalar best = length + 1;
    btScalar side = baba - bard * bard;
    // side is baba times the squared sine of the angle between path and axis. Near zero the
    // division below would blow up, so the end spheres alone decide; that also covers a segment of
    // zero length.
    if (side > 1e-9f * baba) {
        // For a = (0, -1, 0), b = (0, 1, 0), rho 0.5, o = (-3, 0, 0) and d along x: side = 4, B =
        // -12, C = 35, h = 4, so tc = (12 - 2) / 4 = 2.5 and the normal is (-1, 0, 0).
        btScalar B = baba * d.dot(oa) - baoa * bard;
        btScalar C = baba * oa.dot(oa) - baoa * baoa - rho * rho * baba;
        btScalar h = B * B - side * C;
        if (C > 0 && h >= 0) {
            btScalar tc = (-B - std::sqrt(h)) / side;
            // y / baba is the position along the segment, 0 at a and 1 at b. Outside that range
            // the cylinder has no side, and a hit is left to the end spheres.
            btScalar y = baoa + tc * bard;
            if (tc >= 0 && y >= 0 && y <= baba) {
                best = tc;
                normal = (oa + d * tc - ba * (y / baba)) / rho;
            }
        }
    }
    for (const btVector3* end : {&a, &b}) {
        btScalar te;
        if (SphereEntry(o, d, length, *end, rho, te) && te < best) {
            best = te;
            normal = (o + d * te - *end) / rho;
        }
    }
    if (best > length) return false;
    t = best;
    return true;
}

// Hit and Miss are final answers; Unknown sends the object on to Bullet's own test.
enum class Entry { Miss, Hit, Unknown };

// First time at which the point from + direction * t (unit direction) comes within `rho` of the
// box with half-extents h at `pose`, by the regions of the box grown by rho: a face is met where
// the grown box is entered, an edge or corner through the capsules around its edges. Unknown when
// the point starts inside the grown box but outside the rounded one.
Entry RoundedBoxEntry(const btVector3& from, const btVector3& direction, btScalar length,
                      const btTransform& pose, const btVector3& h, btScalar rho, btScalar& t,
                      btVector3& worldNormal) {
    const btMatrix3x3& basis = pose.getBasis();
    // A vector times the basis multiplies by its transpose, the inverse of a rotation, so o and d
    // are in the box's frame, where the faces are axis-aligned. Lengths do not change, so t holds
    // in world space too.
    btVector3 o = (from - pose.getOrigin()) * basis;
    btVector3 d = direction * basis;
    // Slab test: tmin to tmax is the stretch of the path inside the slabs handled so far, and
    // entryAxis is the axis of the slab entered last. tmax starts at length, so boxes out of range
    // miss.
    btScalar tmin = 0;
    btScalar tmax = length;
    int entryAxis = -1;
    for (int i = 0; i < 3; ++i) {
        btScalar e = h[i] + rho;
        // Parallel to this pair of faces: a start outside the slab can never get in, one inside
        // sets no limit. Either way nothing is divided by a value near zero.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -e || o[i] > e) return Entry::Miss;
            continue;
        }
        btScalar t1 = (-e - o[i]) / d[i];
        btScalar t2 = (e - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            entryAxis = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return Entry::Miss;
    }
    btVector3 p = o + d * tmin;
    // Collects the axes on which the entry point lies beyond the original box: one means in front
    // of a face, two beside an edge, three off a corner.
    int outside[3];
    int count = 0;
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[i]) > h[i]) outside[count++] = i;
    if (entryAxis < 0) {
        // Starting inside the grown box: inside the rounded box unless in an edge or corner gap.
        btVector3 q(std::clamp(o.x(), -h.x(), h.x()), std::clamp(o.y(), -h.y(), h.y()),
                    std::clamp(o.z(), -h.z(), h.z()));
        // q is the nearest point of the original box. For o = (1.2, 1.2, 0), half-extents 1 and
        // rho 0.25 the squared distance 0.08 exceeds 0.0625, so the start lies in an edge gap and
        // the answer is Unknown.
        return (o - q).length2() <= rho * rho ? Entry::Miss : Entry::Unknown;
    }
    btVector3 localNormal(0, 0, 0);
    // In front of a face the grown and the rounded box coincide, so tmin is exact. With
    // half-extents 1, rho 0.25, a start at (-5, 0, 0) and direction +x, t = -1.25 + 5 = 3.75.
    if (count <= 1) {
        localNormal[entryAxis] = p[entryAxis] > 0 ? 1 : -1;
        t = tmin;
    } else {
        // Beside an edge the rounded surface lies behind the grown box. With the numbers above but
        // a start at (-5, 1.2, 0), the grown box is still entered at 3.75, while the capsule along
        // z gives 3.85 and the normal (-0.6, 0.8, 0).
        btVector3 corner(p.x() > 0 ? h.x() : -h.x(), p.y() > 0 ? h.y() : -h.y(), p.z() > 0 ? h.z() : -h.z());
        btScalar best = length + 1;
        // An edge region has one edge to test (along the axis inside the box); a corner has three.
        for (int axis = 0; axis < 3; ++axis) {
            bool along = count == 3 || (axis != outside[0] && axis != outside[1]);
            if (!along) continue;
            btVector3 a = corner;
            btVector3 b = corner;
            if (count == 2) {
                a[axis] = -h[axis];
                b[axis] = h[axis];
            } else {
                b[axis] = -corner[axis];
            }
            btScalar te;
            btVector3 n;
            if (CapsuleEntry(o, d, length, a, b, rho, te, n) && te < best) {
                best = te;
                localNormal = n;
            }
        }
        // The path cuts through a gap between the grown and the rounded box without coming within
        // rho of the original one.
        if (best > length) return Entry::Miss;
        t = best;
    }
    worldNormal = basis * localNormal;
    return Entry::Hit;
}

// Spheres and boxes that are a whole object's shape: queries work out their hits exactly
// instead of asking Bullet's iterative casts. Returns Unknown for any other shape.
Entry PrimitiveEntry(const btCollisionObject* object, const btVector3& from, const btVector3& direction,
                     btScalar length, btScalar radius, RawHit& hit) {
    const btCollisionShape* shape = object->getCollisionShape();
    int type = shape->getShapeType();
    if (type != SPHERE_SHAPE_PROXYTYPE && type != BOX_SHAPE_PROXYTYPE) return Entry::Unknown;
    ColliderState* collider = ColliderOfShape(shape);
    if (!collider) return Entry::Unknown;
    const btTransform& pose = object->getWorldTransform();
    btScalar t = 0;
    btVector3 normal;
    if (type == SPHERE_SHAPE_PROXYTYPE) {
        btScalar other = static_cast<const btSphereShape*>(shape)->getRadius();
        // Growing the target by the swept radius turns the sweep into a moving point: radii of
        // 0.25 and 0.25 meet at 0.5 between centres. For rays radius is 0.
        if (!SphereEntry(from, direction, length, pose.getOrigin(), radius + other, t)) return Entry::Miss;
        normal = (from + direction * t - pose.getOrigin()).normalized();
    } else {
        auto* box = static_cast<const btBoxShape*>(shape);
        // A Bullet box counts its margin as part of its size, so the reduced half-extents plus the
        // margin reach the real faces. The margin is handled as rounding, together with radius.
        Entry entry = RoundedBoxEntry(from, direction, length, pose, box->getHalfExtentsWithoutMargin(),
                                      radius + box->getMargin(), t, normal);
        if (entry != Entry::Hit) return entry;
    }
    hit.collider = collider;
    hit.fraction = t / length;
    hit.normal = normal;
    // from + direction * t is the centre of the moving sphere at contact; stepping back by radius
    // along the normal lands on the target's surface.
    hit.point = from + direction * t - normal * radius;
    hit.triangleIndex = -1;
    return Entry::Hit;
}

// Whether a sphere overlaps (or comes within `tolerance` of) a sphere or box that is a whole
// object's shape; Unknown for other shapes.
Entry PrimitiveOverlap(const btCollisionObject* object, const btVector3& center, btScalar radius,
                       btScalar tolerance, ColliderState*& collider) {
    const btCollisionShape* shape = object->getCollisionShape();
    int type = shape->getShapeType();
    if (type != SPHERE_SHAPE_PROXYTYPE && type != BOX_SHAPE_PROXYTYPE) return Entry::Unknown;
    collider = ColliderOfShape(shape);
    if (!collider) return Entry::Unknown;
    const btTransform& pose = object->getWorldTransform();
    btScalar reach = radius + tolerance;
    btScalar distance2;
    if (type == SPHERE_SHAPE_PROXYTYPE) {
        reach += static_cast<const btSphereShape*>(shape)->getRadius();
        distance2 = (center - pose.getOrigin()).length2();
    } else {
        auto* box = static_cast<const btBoxShape*>(shape);
        const btVector3& h = box->getHalfExtentsWithoutMargin();
        reach += box->getMargin();
        btVector3 o = (center - pose.getOrigin()) * pose.getBasis();
        // Clamping the centre into the box gives its nearest point there; a centre inside clamps
        // to itself, so the distance is 0 and it counts as a hit.
        btVector3 q(std::clamp(o.x(), -h.x(), h.x()), std::clamp(o.y(), -h.y(), h.y()),
                    std::clamp(o.z(), -h.z(), h.z()));
        distance2 = (o - q).length2();
    }
    return distance2 <= reach * reach ? Entry::Hit : Entry::Miss;
}

void SortHits(std::vector<RawHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RawHit& x, const RawHit& y) {
        // Equal fractions fall back to the joining number, because std::sort promises no order for
        // equals and the broadphase order could show through.
        if (x.fraction != y.fraction) return x.fraction < y.fraction;
        return x.collider->seq < y.collider->seq;
    });
}

// Collects the hits of one ray. Bullet asks needsCollision about objects whose bounds the ray may
// cross: whole spheres and boxes are solved on the spot and then refused, the others go through
// Bullet's narrow phase and return in addSingleResult. Both ways end in Add.
struct RayQuery : btCollisionWorld::RayResultCallback {
    RayQuery(const QueryFilter& filter, bool all, std::vector<RawHit>& hits, const btVector3& from,
             const btVector3& to)
        : filter(filter), all(all), hits(hits), from(from), to(to), length((to - from).length()) {
        // Triangles seen from behind are skipped, so a ray that starts inside a closed mesh with
        // outward faces does not hit it from within.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        direction = (to - from) / length;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter.AcceptsObject(object)) return false;
        RawHit hit;
        Entry entry = PrimitiveEntry(object, from, direction, length, 0, hit);
        if (entry == Entry::Unknown) return true;
        // Bullet declares this method const, yet the hit has to be recorded now: returning false
        // means the object is not tested again.
        if (entry == Entry::Hit) const_cast<RayQuery*>(this)->Add(hit, object);
        return false;
    }

    void Add(const RawHit& hit, const btCollisionObject* object) {
        // In all mode m_closestHitFraction stays at its initial 1, so farther hits keep arriving.
        // Otherwise each nearer hit lowers it and Bullet can drop what lies beyond. The check of
        // m_collisionObject admits a first hit at fraction exactly 1, the end of the ray.
        if (all) {
            hits.push_back(hit);
        } else if (!m_collisionObject || hit.fraction < m_closestHitFraction) {
            best = hit;
            m_collisionObject = object;
            m_closestHitFraction = hit.fraction;
        }
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_collisionObject;
        int index = ShapeIndex(result.m_localShapeInfo);
        ColliderState* collider = ColliderOf(object, index);
        // A rejected collider must not move the limit, or it would hide accepted ones behind it.
        if (!collider || !filter.Accepts(collider)) return m_closestHitFraction;
        RawHit hit;
        hit.collider = collider;
        hit.fraction = result.m_hitFraction;
        hit.point = from.lerp(to, result.m_hitFraction);
        hit.normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit.normal.safeNormalize();
        bool mesh = collider->shape && collider->shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
        // For a compound's child the index may be the child's number, which callers must not take
        // for a triangle.
        hit.triangleIndex = mesh ? index : -1;
        Add(hit, object);
        return m_closestHitFraction;
    }

    const QueryFilter& filter;
    bool all;
    std::vector<RawHit>& hits;
    btVector3 from, to;
    // Of the whole ray, worked out once rather than for every object the broadphase offers.
    btScalar length;
    btVector3 direction;
    RawHit best;
};

// Works like RayQuery for a moving sphere, with one more step: what Bullet reports on a sphere,
// such as a compound's child, is solved again exactly. found marks that best has been filled.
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
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter.AcceptsObject(object)) return false;
        RawHit hit;
        Entry entry = PrimitiveEntry(object, from, direction, length, radius, hit);
        if (entry == Entry::Unknown) return true;
        if (entry == Entry::Hit) const_cast<SweepQuery*>(this)->Add(hit);
        return false;
    }

    void Add(const RawHit& hit) {
        if (all) {
            hits.push_back(hit);
        } else if (hit.fraction < m_closestHitFraction) {
            best = hit;
            found = true;
            m_closestHitFraction = hit.fraction;
        }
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
        // Has to run before Add, so that the nearest hit is chosen by the refined fraction.
        RefineSphereHit(object, index, collider, hit);
        Add(hit);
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
        // Same equation as in SphereEntry. With from at 0, direction x, center (2, 0.3, 0) and
        // both radii 0.25: b = -2, c = 3.84, disc = 0.16, t = 1.6, and the normal is (-0.8, -0.6,
        // 0).
        btVector3 m = from - center;
        btScalar reach = radius + other;
        btScalar b = m.dot(direction);
        btScalar c = m.length2() - reach * reach;
        btScalar disc = b * b - c;
        // This and the later early returns leave Bullet's estimate in hit unchanged.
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

// Gathers the colliders near the probe sphere. Whole spheres and boxes are answered in
// needsCollision; other shapes produce contact points that arrive in addSingleResult.
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    OverlapQuery(const QueryFilter& filter, const btCollisionObject* probe, float radius, float tolerance,
                 std::vector<ColliderState*>& out)
        : filter(filter), probe(probe), radius(radius), tolerance(tolerance), out(out) {
        m_closestDistanceThreshold = tolerance;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == probe || !filter.AcceptsObject(object)) return false;
        ColliderState* collider = nullptr;
        Entry entry =
            PrimitiveOverlap(object, probe->getWorldTransform().getOrigin(), radius, tolerance, collider);
        if (entry == Entry::Unknown) return true;
        if (entry == Entry::Hit) const_cast<OverlapQuery*>(this)->Add(collider);
        return false;
    }

    void Add(ColliderState* collider) {
        // Several contact points can name the same collider, which must be listed once. Entries
        // that were in out before the query count as well.
        if (std::find(out.begin(), out.end(), collider) == out.end()) out.push_back(collider);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int,
                             int index0, const btCollisionObjectWrapper* wrapper1, int, int index1) override {
        if (point.getDistance() > tolerance) return 0;
        // The probe can be on either side of the pair, and the index used below must come from the
        // same side as the other object.
        bool otherIsFirst = wrapper0->getCollisionObject() != probe;
        const btCollisionObjectWrapper* other = otherIsFirst ? wrapper0 : wrapper1;
        ColliderState* collider = ColliderOfShape(other->getCollisionShape());
        if (!collider) collider = ColliderOf(other->getCollisionObject(), otherIsFirst ? index0 : index1);
        if (collider && filter.Accepts(collider)) Add(collider);
        return 0;
    }

    const QueryFilter& filter;
    const btCollisionObject* probe;
    float radius;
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
    // The user index tells which type the user pointer has, so it must be checked before the cast.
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
    // Unsigned, so that the mask -1 becomes 32 set bits and layer 31 is tested like the others.
    filter.layerMask = static_cast<uint32_t>(layerMask);
    filter.hitTriggers = interaction == QueryTriggerInteraction::Collide ||
                         (interaction == QueryTriggerInteraction::UseGlobal && settings_.queriesHitTriggers);
    return filter;
}

RaycastHit PhysicsWorld::ToHit(const RawHit& raw, float length) const {
    RaycastHit hit;
    hit.point = ToEngine(raw.point);
    hit.normal = ToEngine(raw.normal);
    // length must come from the query that made raw: fraction 0.25 of a length of 40 is a distance
    // of 10.
    hit.distance = raw.fraction * length;
    hit.collider = Ref<Collider>(raw.collider->owner);
    hit.rigidbody = Ref<Rigidbody>(raw.collider->body ? raw.collider->body->owner : nullptr);
    hit.triangleIndex = raw.triangleIndex;
    return hit;
}

bool PhysicsWorld::RayTest(const Vector3& origin, const Vector3& direction, float maxDistance,
                           const QueryFilter& filter, bool all, std::vector<RawHit>& hits, float& length) {
    // Cleared first, so that an early return leaves no hits of an earlier query; length is not
    // written in that case.
    hits.clear();
    btVector3 unit;
    // Rejects 0, negative and NaN distances; infinity passes and is cut by QueryLength.
    if (!(maxDistance > 0) || !FinitePoint(origin) || !ValidDirection(direction, unit)) return false;
    // Comes before QueryLength, because moved colliders can change the broadphase bounds that it
    // reads.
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
    // Colliders at the start are excluded up front; otherwise they could be reported as hits at
    // the start and hide what lies farther on. The tolerance makes a resting sphere count as
    // touching: radius 0.25 uses 0.0001, radius 5 uses 0.0005. filter is a copy, so the caller's
    // one keeps its own exclusions.
    startOverlaps_.clear();
    Overlaps(origin, radius, filter, 1e-4f * std::max(1.0f, radius), startOverlaps_);
    filter.excluded = startOverlaps_;
    // With a reach of 50 and radius 0.25 an unlimited sweep covers 50.25 units; with maxDistance
    // 10 the sum 10.25 is cut back to 10.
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
    // Bad input adds nothing and is not logged. The caller must have flushed the world before.
    if (!FinitePoint(center) || !(radius >= 0)) return;
    queryShape_.setUnscaledRadius(radius);
    queryObject_.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    // Marks where the new entries begin, so that the sort leaves the caller's earlier ones in
    // place.
    size_t before = out.size();
    OverlapQuery query(filter, &queryObject_, radius, tolerance, out);
    world_->contactTest(&queryObject_, query);
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(before), out.end(),
              [](const ColliderState* x, const ColliderState* y) { return x->seq < y->seq; });
}

}  // namespace engine::detail
