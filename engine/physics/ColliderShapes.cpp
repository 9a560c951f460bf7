// The shapes of the collider kinds.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

using detail::ToBt;

// Bullet's default collision margin, shrunk for shapes thinner than twice the margin.
btScalar BoxMargin(const btVector3& halfExtents) {
    // A smallest half extent of 0.02 gives a margin of 0.01; from 0.08 upwards it is 0.04. The
    // margin stays below any non-zero half extent, so BoxCollider::BuildShape can subtract it and
    // keep a positive core.
    return std::min(btScalar(0.04), halfExtents.minAxis() * btScalar(0.5));
}

Vector3 Abs(const Vector3& v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

// Signs are dropped, so a mirrored scale of -3 counts as 3.
float MaxComponent(const Vector3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// NaN needs its own test because NaN < 0 is false and the value would otherwise pass through.
float NonNegative(float value, const char* what) {
    if (std::isnan(value)) {
        Log::Errorf("{} must be a number; 0 is used", what);
        return 0;
    }
    if (value < 0) {
        Log::Warningf("{} {} is negative; its absolute value is used", what, value);
        return -value;
    }
    return value;
}

// A triangle mesh shape that owns its triangles.
struct TriangleStore {
    std::unique_ptr<btTriangleMesh> mesh;
};
// The store is the first base, so the mesh exists before Bullet's constructor reads it and is
// destroyed after the Bullet shape, which keeps only a raw pointer to it.
class OwnedTriangleMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
  public:
    // mesh.get() reads the base's member, since the parameter has already been moved from. The
    // true asks Bullet for a quantized, more compact tree.
    explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> triangles)
        : TriangleStore{std::move(triangles)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};

}  // namespace

// ---- sphere ----

void SphereCollider::SetCenter(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    radius_ = NonNegative(value, "SphereCollider radius");
    ShapeChanged();
}

// A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 2, 3) becomes 1.5.
std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& lossyScale, bool) const {
    return std::make_unique<btSphereShape>(radius_ * MaxComponent(lossyScale));
}

// ---- box ----

void BoxCollider::SetCenter(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
    if (value.x < 0 || value.y < 0 || value.z < 0)
        Log::Warningf("BoxCollider size ({}, {}, {}) has negative components; absolute values are used",
                      value.x, value.y, value.z);
    // The absolute value is what gets stored, so size() does not return the negative input.
    size_ = Abs(value);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& lossyScale, bool) const {
    Vector3 size = size_;
    size.Scale(Abs(lossyScale));
    btVector3 halfExtents = ToBt(size) * btScalar(0.5);
    auto shape = std::make_unique<btBoxShape>(halfExtents);
    // btBoxShape keeps its outer size and rounds its edges by the margin.
    shape->setMargin(BoxMargin(halfExtents));
    // The stored dimensions are the core without the margin: a half extent of 0.5 with margin 0.04
    // stores 0.46, and the outer size is 0.5 again.
    shape->setImplicitShapeDimensions(halfExtents - btVector3(1, 1, 1) * shape->getMargin());
    return shape;
}

// ---- capsule ----

void CapsuleCollider::SetCenter(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    radius_ = NonNegative(value, "CapsuleCollider radius");
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height_ = NonNegative(value, "CapsuleCollider height");
    ShapeChanged();
}

// A refused value leaves the old direction and asks for no rebuild.
void CapsuleCollider::SetDirection(int value) {
    if (value < 0 || value > 2) {
        Log::Errorf("CapsuleCollider direction must be 0, 1 or 2, got {}", value);
        return;
    }
    direction_ = value;
    ShapeChanged();
}

// The direction's axis scales the height, and the larger of the other two scales the radius, as a
// capsule's cross-section must stay round.
std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& lossyScale, bool) const {
    Vector3 s = Abs(lossyScale);
    float axisScale = direction_ == 0 ? s.x : direction_ == 1 ? s.y : s.z;
    float radiusScale = direction_ == 0   ? std::max(s.y, s.z)
                        : direction_ == 1 ? std::max(s.x, s.z)
                                          : std::max(s.x, s.y);
    float radius = radius_ * radiusScale;
    // Bullet wants the length between the cap centres, so both caps come off. Radius 0.5 and
    // height 2 along y at scale (1, 2, 1) give 4 - 1 = 3. At scale (3, 1, 1) the radius is 1.5 and
    // 2 - 3 is raised to 0, which leaves a sphere.
    float cylinder = std::max(0.0f, height_ * axisScale - 2 * radius);
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

// ---- mesh ----

void MeshCollider::SetConvex(bool value) {
    convex_ = value;
    ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    if (triangles.size() % 3 != 0) {
        Log::Errorf("MeshCollider triangle list of {} indices is not a multiple of 3; the rest is ignored",
                    triangles.size());
        // The loop below reads three indices at a time, so a list of 7 is cut to 6.
        triangles.resize(triangles.size() - triangles.size() % 3);
    }
    triangles_.clear();
    const int count = static_cast<int>(vertices_.size());
    int dropped = 0;
    for (size_t i = 0; i < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // BuildShape indexes vertices_ without a check of its own and depends on this filter.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++dropped;
            continue;
        }
        triangles_.insert(triangles_.end(), {a, b, c});
    }
    if (dropped) Log::Errorf("MeshCollider left out {} triangles with vertex indices out of range", dropped);
    ShapeChanged();
}

// The order of the checks matters: a hull needs only vertices, so a mesh without triangles still
// works when it is convex or on a dynamic body.
std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& lossyScale,
                                                           bool forDynamicBody) const {
    if (vertices_.empty()) {
        Log::Warningf("MeshCollider on {} has no mesh", gameObject()->name());
        return nullptr;
    }
    // The scale keeps its sign here, unlike in the box and capsule, so a negative scale mirrors
    // the mesh.
    auto scaled = [&](const Vector3& v) {
        Vector3 p = v;
        p.Scale(lossyScale);
        return ToBt(p);
    };
    if (!convex_ && forDynamicBody)
        Log::Warningf("MeshCollider on {}: a moving body needs a convex mesh; its convex hull is used",
                      gameObject()->name());
    if (convex_ || forDynamicBody) {
        auto hull = std::make_unique<btConvexHullShape>();
        // The false puts off the bounding box update for each point; recalcLocalAabb then does it
        // once for the whole hull.
        for (const Vector3& v : vertices_)
            hull->addPoint(scaled(v), false);
        hull->recalcLocalAabb();
        // Bullet adds the margin outside the hull's points, so a small one keeps the collision
        // surface close to the mesh.
        hull->setMargin(0.01f);
        return hull;
    }
    if (triangles_.empty()) {
        Log::Warningf("MeshCollider on {} has no triangles", gameObject()->name());
        return nullptr;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    // The false skips Bullet's search for duplicate vertices, so corners shared by triangles are
    // stored again for each one.
    for (size_t i = 0; i < triangles_.size(); i += 3)
        mesh->addTriangle(scaled(vertices_[static_cast<size_t>(triangles_[i])]),
                          scaled(vertices_[static_cast<size_t>(triangles_[i + 1])]),
                          scaled(vertices_[static_cast<size_t>(triangles_[i + 2])]), false);
    return std::make_unique<OwnedTriangleMeshShape>(std::move(mesh));
}

}  // namespace engine
