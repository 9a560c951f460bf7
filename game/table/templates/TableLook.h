#pragma once
// The look of the table's objects, drawn from colours alone: pool-ball colours (with the stripe and
// number a renderer draws on the ball), cloth, wood, metal, pockets, and the physics materials of
// balls, cloth and cushions.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/math/Math.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace TableLook {

inline constexpr uint32_t Cloth = 0x0E6B3A;
inline constexpr uint32_t Wood = 0x6B3E1E;
inline constexpr uint32_t Brass = 0xB08D57;
inline constexpr uint32_t Pocket = 0x050505;

// A colour of 0xRRGGBB.
engine::Color Hex(uint32_t rgb, float alpha = 1);
// The pool convention: 1 and 9 yellow, 2 and 10 blue, 3 and 11 red, 4 and 12 purple, 5 and 13
// orange, 6 and 14 green, 7 and 15 maroon, 8 black, the cue ball ivory; 16 (the gold ball) gold.
engine::Color BallColor(int number);
// The ball's material: its colour, "_Stripe" 1 for 9 to 15 (else 0) and "_Number" its number.
std::shared_ptr<engine::Material> BallMaterial(int number);
std::shared_ptr<engine::Material> Flat(const std::string& name, const engine::Color& color,
                                       float gloss = 0.3f);

std::shared_ptr<engine::PhysicMaterial> BallPhysics();
std::shared_ptr<engine::PhysicMaterial> ClothPhysics();
std::shared_ptr<engine::PhysicMaterial> CushionPhysics();

// A drawn part under parent: a primitive shape scaled and placed in the parent's space.
engine::GameObject* Part(const std::string& name, engine::Transform* parent, engine::PrimitiveType shape,
                         const engine::Vector3& position, const engine::Vector3& scale,
                         std::shared_ptr<engine::Material> material);
// A cylinder along +z from z = 0 (radius r0) to z = length (radius r1), closed at both ends.
std::shared_ptr<engine::Mesh> TaperedCylinder(float r0, float r1, float length, int segments = 16);
// A drawn part with its own mesh.
engine::GameObject* MeshPart(const std::string& name, engine::Transform* parent,
                             std::shared_ptr<engine::Mesh> mesh, const engine::Vector3& position,
                             std::shared_ptr<engine::Material> material);
// An empty object under parent at a local position.
engine::GameObject* Point(const std::string& name, engine::Transform* parent,
                          const engine::Vector3& position);

}  // namespace TableLook
