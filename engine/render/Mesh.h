#pragma once
// A triangle mesh with readable vertices, and the primitive shapes the game's templates are sized
// for: unit cube, sphere of diameter 1, 10 x 10 plane, 1 x 1 quad, cylinder and capsule 2 high.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/math/Math.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Mesh : public Object {
  public:
    explicit Mesh(std::string name = {}) : Object(std::move(name)) {}
    Mesh(const Mesh& other) = default;

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    // Three vertex indices per triangle, clockwise seen from the front.
    std::vector<int> triangles;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Smooth normals from the triangles.
    void RecalculateNormals();
    void Clear();

    // A new mesh of the shape (named like the shape: "Cube", "Sphere", ...).
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    // One shared mesh per shape, for renderers that do not change it.
    static std::shared_ptr<Mesh> SharedPrimitive(PrimitiveType type);

  private:
    Bounds bounds_;
};

}  // namespace engine
