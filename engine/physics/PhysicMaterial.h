#pragma once
// Surface properties of a collider: bounciness and friction, with the rule that combines the
// values of the two surfaces of a contact.
#include <memory>
#include <string>

namespace engine {

enum class PhysicMaterialCombine {
    Average = 0,
    Multiply = 1,
    Minimum = 2,
    Maximum = 3,
};

// Shared by colliders through std::shared_ptr; changed values apply to contacts found afterwards.
// The physics engine has one friction coefficient per contact: it uses dynamicFriction;
// staticFriction is kept for the game's own use.
class PhysicMaterial {
  public:
    explicit PhysicMaterial(std::string name = {}) : name(std::move(name)) {}

    std::string name;
    float bounciness = 0.0f;  // 0..1
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // Combines the values of two surfaces. When the modes differ, the one that ranks higher in
    // Average < Minimum < Multiply < Maximum decides.
    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
    // The material of colliders without one (friction 0.6, bounciness 0, average).
    static const PhysicMaterial& Default();
};

}  // namespace engine
