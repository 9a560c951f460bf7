#pragma once
// Colliders: the shapes of scene objects that take part in physics. A collider on (or under) an
// object with a Rigidbody moves with that body; any other collider is static.
//
// A collider joins the physics world of the running engine when it is enabled on an active object
// and leaves it when it is disabled, deactivated or destroyed. Leaving ends its contacts without
// OnCollisionExit / OnTriggerExit callbacks (on either side); enabling it again inside another
// collider reports a fresh enter. Queries test a collider's own object's layer; the collision
// matrix uses the layer of the object that owns the Bullet body (the rigid body's object for the
// solid colliders moving with it). Box edges are rounded by a collision margin of 0.04 (less for
// thin boxes); faces keep the box's size.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionShape;

namespace engine {

namespace detail {
struct ColliderState;
class PhysicsWorld;
}  // namespace detail

class Rigidbody;

class Collider : public Behaviour {
  public:
    Collider() = default;
    // A copy keeps the settings (trigger flag, shared material, shape parameters).
    Collider(const Collider& other);
    ~Collider() override;

    // A trigger reports OnTriggerEnter / Stay / Exit instead of colliding.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // The material shared with other colliders (null: the default material).
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
    // This collider's own copy of its material, made on first use.
    std::shared_ptr<PhysicMaterial> material();
    void SetMaterial(std::shared_ptr<PhysicMaterial> material) { SetSharedMaterial(std::move(material)); }

    // The nearest enabled Rigidbody on this object or a parent, or null.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape (centre only, zero size, while the collider is not in the world).
    Bounds bounds() const;

    void OnEnable() final;
    void OnDisable() final;

  protected:
    // The shape in this collider's own frame for a transform of the given lossy scale; null when
    // there is nothing to collide with. `forDynamicBody` asks for a convex shape.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& lossyScale,
                                                         bool forDynamicBody) const = 0;
    // Where the shape's frame sits in the object's local space.
    virtual Vector3 ShapeCenter() const { return Vector3::zero; }
    // Called by subclasses when a shape parameter changes; the world rebuilds the shape before
    // its next step or query.
    void ShapeChanged();

  private:
    friend class detail::PhysicsWorld;
    // Tells the world which material contacts read now.
    void MaterialChanged();
    bool isTrigger_ = false;
    bool ownsMaterial_ = false;
    std::shared_ptr<PhysicMaterial> sharedMaterial_;
    detail::ColliderState* state_ = nullptr;  // while in a physics world
};

}  // namespace engine
