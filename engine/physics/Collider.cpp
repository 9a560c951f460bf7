/*
 * Connects a collider's settings with the physics world it is registered in. Setters store the new
 * value first and then notify the world, but only while state_ is set; otherwise the value simply
 * waits for OnEnable to register the collider.
 */
#include "engine/physics/Collider.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// state_ and ownsMaterial_ keep their defaults, so a copy starts outside any world and its first
// material() call makes a separate instance.
Collider::Collider(const Collider& other)
    : Behaviour(other), isTrigger_(other.isTrigger_), sharedMaterial_(other.sharedMaterial_) {}

Collider::~Collider() {
    if (state_) state_->world->Unregister(this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (state_) state_->world->TriggerChanged(this);
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    sharedMaterial_ = std::move(material);
    // Without this reset, material() would hand out the shared material as if it were this
    // collider's own.
    ownsMaterial_ = false;
    MaterialChanged();
}

// The state holds a raw pointer that sharedMaterial_ keeps alive, so this must run after every
// change of sharedMaterial_.
void Collider::MaterialChanged() {
    if (state_) state_->material = sharedMaterial_ ? sharedMaterial_.get() : &PhysicMaterial::Default();
}

std::shared_ptr<PhysicMaterial> Collider::material() {
    if (!ownsMaterial_) {
        const PhysicMaterial& source = sharedMaterial_ ? *sharedMaterial_ : PhysicMaterial::Default();
        auto copy = std::make_shared<PhysicMaterial>(source);
        copy->name = source.name + " (Instance)";
        sharedMaterial_ = std::move(copy);
        ownsMaterial_ = true;
        MaterialChanged();
    }
    return sharedMaterial_;
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject()->components())
            if (auto* body = ComponentCast<Rigidbody>(component.get()); body && body->isActiveAndEnabled())
                return body;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    if (!state_) return Bounds(transform()->position(), Vector3::zero);
    detail::PhysicsWorld& world = *state_->world;
    world.Flush(world.settings().autoSyncTransforms);
    // state_ is tested again after the flush instead of being assumed still set.
    return state_ ? world.BoundsOf(state_) : Bounds(transform()->position(), Vector3::zero);
}

void Collider::OnEnable() {
    if (!state_) detail::PhysicsWorld::Current().Register(this);
}

void Collider::OnDisable() {
    if (state_) state_->world->Unregister(this);
}

void Collider::ShapeChanged() {
    if (state_) state_->world->ShapeChanged(this);
}

}  // namespace engine
