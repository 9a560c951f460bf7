/*
 * Builds the primitive shapes and recomputes a mesh's bounds and normals. CreatePrimitive picks a
 * builder, which appends positions, normals, texture coordinates and indices to an empty mesh,
 * then computes the bounds. The builders keep vertices, normals and uv the same length and wind
 * triangles clockwise seen from the front. The arrays are public and the bounds are cached, so
 * code that edits vertices must call RecalculateBounds afterwards.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Adds a quad (a, b, c, d clockwise seen from the front) with its own four vertices.
void AddQuad(Mesh& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
             const Vector3& normal) {
    // Must be read before the insert: it is the index the first new corner will get. With 4
    // vertices present the triangles are 4, 5, 6 and 4, 6, 7.
    int base = mesh.vertexCount();
    mesh.vertices.insert(mesh.vertices.end(), {a, b, c, d});
    mesh.normals.insert(mesh.normals.end(), {normal, normal, normal, normal});
    mesh.uv.insert(mesh.uv.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
    mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Corners are not shared between faces, since each face needs its own flat normal: 6 x 4 = 24
// vertices and 36 indices.
void BuildCube(Mesh& mesh) {
    const float h = 0.5f;
    // Each face: corners clockwise seen from outside.
    AddQuad(mesh, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, Vector3::back);
    AddQuad(mesh, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, Vector3::forward);
    AddQuad(mesh, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, Vector3::left);
    AddQuad(mesh, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, Vector3::right);
    AddQuad(mesh, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, Vector3::up);
    AddQuad(mesh, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, Vector3::down);
}

// Makes (cells + 1) squared vertices, row by row, centred on the origin. Vertical grids lie in the
// xy plane facing -z, the others in the xz plane facing +y.
void BuildGrid(Mesh& mesh, float size, int cells, bool vertical) {
    const float half = size / 2;
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            float u = static_cast<float>(i) / cells;
            float v = static_cast<float>(j) / cells;
            if (vertical) {
                mesh.vertices.emplace_back(-half + u * size, -half + v * size, 0.0f);
                mesh.normals.push_back(Vector3::back);
            } else {
                mesh.vertices.emplace_back(-half + u * size, 0.0f, -half + v * size);
                mesh.normals.push_back(Vector3::up);
            }
            mesh.uv.emplace_back(u, v);
        }
    }
    const int row = cells + 1;
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            // a, b, c, d go round the cell clockwise from its low corner. With 10 cells, j = 1 and
            // i = 2 give 13, 24, 25, 14.
            int a = j * row + i, b = a + row, c = b + 1, d = a + 1;
            mesh.triangles.insert(mesh.triangles.end(), {a, b, c, a, c, d});
        }
    }
}

// A sphere of `radius` stretched by `middle` along y between its halves (a capsule when middle > 0).
void BuildRound(Mesh& mesh, float radius, float middle, int slices, int stacks) {
    // The last column repeats the first position with u = 1 instead of 0, so the texture does not
    // run backwards across the seam.
    const int ring = slices + 1;
    for (int j = 0; j <= stacks; ++j) {
        float phi = kPi * static_cast<float>(j) / stacks;  // 0 at the top
        float y = std::cos(phi) * radius;
        float r = std::sin(phi) * radius;
        // With 16 stacks, rows 0 to 8 move up and 9 to 16 down, so the band between rows 8 and 9
        // becomes the capsule's side. Radius 0.5 and middle 1 reach from y = 1 to y = -1.
        float shift = j <= stacks / 2 ? middle / 2 : -middle / 2;
        for (int i = 0; i <= slices; ++i) {
            float theta = 2 * kPi * static_cast<float>(i) / slices;
            Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            mesh.vertices.emplace_back(r * std::cos(theta), y + shift, r * std::sin(theta));
            mesh.normals.push_back(n);
            mesh.uv.emplace_back(static_cast<float>(i) / slices, 1.0f - static_cast<float>(j) / stacks);
        }
    }
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i < slices; ++i) {
            int a = j * ring + i, b = a + 1, c = a + ring + 1, d = a + ring;
            mesh.triangles.insert(mesh.triangles.end(), {a, b, c, a, c, d});
        }
    }
}

void BuildCylinder(Mesh& mesh, int slices) {
    const float radius = 0.5f, half = 1.0f;
    for (int i = 0; i <= slices; ++i) {
        float theta = 2 * kPi * static_cast<float>(i) / slices;
        Vector3 n(std::cos(theta), 0, std::sin(theta));
        mesh.vertices.emplace_back(n.x * radius, half, n.z * radius);
        mesh.vertices.emplace_back(n.x * radius, -half, n.z * radius);
        mesh.normals.insert(mesh.normals.end(), {n, n});
        float u = static_cast<float>(i) / slices;
        mesh.uv.insert(mesh.uv.end(), {Vector2(u, 1), Vector2(u, 0)});
    }
    for (int i = 0; i < slices; ++i) {
        // Top vertices have even indices and bottom ones odd: for i = 3, a is 6 (top), b 7
        // (bottom), c 9 (next bottom) and d 8 (next top).
        int a = 2 * i, b = a + 1, c = a + 3, d = a + 2;
        mesh.triangles.insert(mesh.triangles.end(), {a, d, c, a, c, b});
    }
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap == 0 ? half : -half;
        Vector3 n = cap == 0 ? Vector3::up : Vector3::down;
        // The caps get their own rim vertices because their normals point along y, not outward
        // like the wall's. With 24 slices the wall takes 50 vertices, so the centres are 50 and
        // 76.
        int centre = mesh.vertexCount();
        mesh.vertices.emplace_back(0.0f, y, 0.0f);
        mesh.normals.push_back(n);
        mesh.uv.emplace_back(0.5f, 0.5f);
        for (int i = 0; i <= slices; ++i) {
            float theta = 2 * kPi * static_cast<float>(i) / slices;
            mesh.vertices.emplace_back(std::cos(theta) * radius, y, std::sin(theta) * radius);
            mesh.normals.push_back(n);
            mesh.uv.emplace_back(0.5f + std::cos(theta) / 2, 0.5f + std::sin(theta) / 2);
        }
        for (int i = 0; i < slices; ++i) {
            int a = centre + 1 + i, b = a + 1;
            // Seen from below the rim runs the other way round, so the bottom cap swaps a and b to
            // keep facing outward.
            if (cap == 0) {
                mesh.triangles.insert(mesh.triangles.end(), {centre, b, a});
            } else {
                mesh.triangles.insert(mesh.triangles.end(), {centre, a, b});
            }
        }
    }
}

const char* PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    return "Mesh";
}

}  // namespace

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero);
    const int count = vertexCount();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger triangles weigh more in the shared normals.
        Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals)
        n = n.normalized();
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    bounds_ = Bounds();
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    auto mesh = std::make_shared<Mesh>(PrimitiveName(type));
    switch (type) {
        case PrimitiveType::Sphere:
            BuildRound(*mesh, 0.5f, 0.0f, 24, 16);
            break;
        case PrimitiveType::Capsule:
            BuildRound(*mesh, 0.5f, 1.0f, 24, 16);
            break;
        case PrimitiveType::Cylinder:
            BuildCylinder(*mesh, 24);
            break;
        case PrimitiveType::Cube:
            BuildCube(*mesh);
            break;
        case PrimitiveType::Plane:
            BuildGrid(*mesh, 10.0f, 10, false);
            break;
        case PrimitiveType::Quad:
            BuildGrid(*mesh, 1.0f, 1, true);
            break;
    }
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::SharedPrimitive(PrimitiveType type) {
    // Filled on first use and indexed by the enum's value, so a new PrimitiveType needs a larger
    // array. Callers get the same object, so editing it changes every user of that shape.
    static std::array<std::shared_ptr<Mesh>, 6> shared;
    auto& slot = shared[static_cast<size_t>(type)];
    if (!slot) slot = CreatePrimitive(type);
    return slot;
}

}  // namespace engine
