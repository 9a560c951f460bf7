#pragma once
// A mesh: as its convex hull when `convex` is set, else as a triangle mesh. Triangle meshes are
// for static colliders; on a moving (non-kinematic) body the hull is used and a warning logged.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
  public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;

    bool convex() const { return convex_; }
    void SetConvex(bool value);
    // Vertices in the object's local space and three vertex indices per triangle. Triangles
    // with out-of-range indices are logged and left out.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& lossyScale,
                                                 bool forDynamicBody) const override;

  private:
    bool convex_ = false;
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
