/*
 * Makes colours, materials, meshes and scene objects in code. Hex feeds BallColor, which feeds
 * BallMaterial, while Part and MeshPart place their object through Point and then add mesh and
 * material. No material is cached here: each call that makes one returns a new object, so callers
 * who want parts to share a material must pass the same pointer on.
 */
#include "table/templates/TableLook.h"

#include <cmath>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace TableLook {

// Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7; higher bits are ignored.
// 0xF7B32B gives about 0.97, 0.70 and 0.17.
engine::Color Hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Stripes reuse the solids' table: 11 reads index 2, the same as 3. The range checks keep the
// index within 0 to 6, and other numbers, negative ones too, get light grey.
engine::Color BallColor(int number) {
    static constexpr uint32_t kSolids[] = {0xF5C518, 0x1F4FBF, 0xD62828, 0x5B2A86,
                                           0xF77F00, 0x1F9D55, 0x7A1F2B};
    if (number == 0) return Hex(0xF8F4E3);
    if (number == 8) return Hex(0x141414);
    if (number == 16) return Hex(0xD4AF37);
    if (number >= 1 && number <= 7) return Hex(kSolids[number - 1]);
    if (number >= 9 && number <= 15) return Hex(kSolids[number - 9]);
    return Hex(0xCCCCCC);
}

std::shared_ptr<engine::Material> BallMaterial(int number) {
    auto material = std::make_shared<engine::Material>("Ball_" + std::to_string(number));
    material->SetColor(BallColor(number));
    material->SetFloat("_Stripe", number >= 9 && number <= 15 ? 1.0f : 0.0f);
    material->SetFloat("_Number", static_cast<float>(number));
    material->SetFloat("_Glossiness", 0.85f);
    return material;
}

std::shared_ptr<engine::Material> Flat(const std::string& name, const engine::Color& color, float gloss) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(color);
    material->SetFloat("_Glossiness", gloss);
    return material;
}

namespace {

std::shared_ptr<engine::PhysicMaterial> Surface(const char* name, float bounce, float friction) {
    auto material = std::make_shared<engine::PhysicMaterial>(name);
    material->bounciness = bounce;
    material->dynamicFriction = friction;
    material->staticFriction = friction;
    return material;
}

}  // namespace

// Contacts average the two surfaces: ball on ball bounces 0.95, ball on cushion 0.8.
std::shared_ptr<engine::PhysicMaterial> BallPhysics() {
    return Surface("ball", 0.95f, 0.05f);
}

// Averaged with a ball's surface this gives bounce 0.475 and friction 0.125.
std::shared_ptr<engine::PhysicMaterial> ClothPhysics() {
    return Surface("cloth", 0.0f, 0.2f);
}

std::shared_ptr<engine::PhysicMaterial> CushionPhysics() {
    return Surface("cushion", 0.65f, 0.0f);
}

engine::GameObject* Part(const std::string& name, engine::Transform* parent, engine::PrimitiveType shape,
                         const engine::Vector3& position, const engine::Vector3& scale,
                         std::shared_ptr<engine::Material> material) {
    engine::GameObject* go = Point(name, parent, position);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::SharedPrimitive(shape));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

// Vertices 0 to segments - 1 are the ring at z = 0, the next segments the ring at z = length, and
// the last two the cap centres. 16 segments give 34 vertices and 64 triangles; fewer than 3
// enclose no volume.
std::shared_ptr<engine::Mesh> TaperedCylinder(float r0, float r1, float length, int segments) {
    auto mesh = std::make_shared<engine::Mesh>("TaperedCylinder");
    // Ring vertices at both ends, then the two cap centres.
    for (int end = 0; end < 2; ++end) {
        const float r = end == 0 ? r0 : r1;
        for (int i = 0; i < segments; ++i) {
            const float a = 2 * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
            mesh->vertices.emplace_back(r * std::cos(a), r * std::sin(a), end == 0 ? 0 : length);
        }
    }
    const int tipCentre = 2 * segments;
    mesh->vertices.emplace_back(0, 0, 0);
    mesh->vertices.emplace_back(0, 0, length);
    for (int i = 0; i < segments; ++i) {
        // Joins the last strip to the first vertex: with 16 segments, i = 15 pairs with j = 0.
        const int j = (i + 1) % segments;
        // Clockwise seen from outside.
        mesh->triangles.insert(mesh->triangles.end(), {i, j, segments + i, j, segments + j, segments + i});
        // The two caps run in opposite order so that this one faces -z and the next +z.
        mesh->triangles.insert(mesh->triangles.end(), {tipCentre, j, i});
        mesh->triangles.insert(mesh->triangles.end(), {tipCentre + 1, segments + i, segments + j});
    }
    // Both are worked out from the vertices and triangles, so they come after the lists are
    // complete.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

engine::GameObject* MeshPart(const std::string& name, engine::Transform* parent,
                             std::shared_ptr<engine::Mesh> mesh, const engine::Vector3& position,
                             std::shared_ptr<engine::Material> material) {
    engine::GameObject* go = Point(name, parent, position);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

engine::GameObject* Point(const std::string& name, engine::Transform* parent,
                          const engine::Vector3& position) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // A null parent leaves the object unparented, and its position is then relative to the world.
    // With false the object does not keep its world placement, so its local values count in the
    // parent's space.
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(position);
    return go;
}

}  // namespace TableLook
