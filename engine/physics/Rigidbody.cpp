/*
 * Keeps the body's settings in its own fields and reaches the simulated Bullet body through
 * state_, which is set only while the component is registered with a physics world. Settings can
 * be changed at any time; Changed passes the news on when a registered body has to follow.
 * Velocity and force calls do nothing on an unregistered or kinematic body. Forces are not given
 * to Bullet here but summed in pending_, while velocities and teleports go straight to the body or
 * through the world.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

using detail::ToBt;
using detail::ToEngine;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Usable(const Vector3& v, const char* what) {
    if (Finite(v)) return true;
    Log::Errorf("Rigidbody.{}: ({}, {}, {}) is not a valid vector; ignored", what, v.x, v.y, v.z);
    return false;
}

float NonNegative(float value, const char* what) {
    // The negated test also catches NaN, for which every comparison is false; value < 0 would let
    // it through. Positive infinity passes.
    if (!(value >= 0)) {
        Log::Errorf("Rigidbody.{} must be a non-negative number, got {}; 0 is used", what, value);
        return 0;
    }
    return value;
}

// Zeroes the frozen axes, taking either the rotation or the position flags: (1, 2, 3) with
// FreezePositionY gives (1, 0, 3).
Vector3 Masked(const Vector3& v, RigidbodyConstraints c, bool rotation) {
    using RC = RigidbodyConstraints;
    Vector3 out = v;
    if (HasFlag(c, rotation ? RC::FreezeRotationX : RC::FreezePositionX)) out.x = 0;
    if (HasFlag(c, rotation ? RC::FreezeRotationY : RC::FreezePositionY)) out.y = 0;
    if (HasFlag(c, rotation ? RC::FreezeRotationZ : RC::FreezePositionZ)) out.z = 0;
    return out;
}

}  // namespace

Rigidbody::Rigidbody() : maxAngularVelocity_(7.0f), sleepThreshold_(0.005f) {
    // Without a current runtime there are no project settings to read, so the 7 and 0.005 from the
    // initialiser list stay.
    if (Runtime::HasCurrent()) {
        const auto& settings = detail::PhysicsWorld::Current().settings();
        maxAngularVelocity_ = settings.maxAngularSpeed;
        sleepThreshold_ = settings.sleepThreshold;
    }
}

// pending_ and state_ are left at their defaults on purpose: a copied state_ would tie two
// components to one body, and both destructors would try to unregister.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      detectionMode_(other.detectionMode_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      sleepThreshold_(other.sleepThreshold_) {}

Rigidbody::~Rigidbody() {
    // Covers destruction while still registered, so that the world does not keep a pointer to a
    // dead component.
    if (state_) state_->world->Unregister(this);
}

void Rigidbody::OnEnable() {
    if (!state_) detail::PhysicsWorld::Current().Register(this);
}

void Rigidbody::OnDisable() {
    if (state_) state_->world->Unregister(this);
}

// Of the setters here, only SetIsKinematic asks for a rebuild. Those for drag, angular limit and
// sleep threshold just store the value and do not call this.
void Rigidbody::Changed(bool rebuild) {
    if (state_) state_->world->BodyChanged(this, rebuild);
}

void Rigidbody::SetMass(float value) {
    if (!(value >= 1e-7f)) {
        Log::Warningf("Rigidbody mass {} is too small; 1e-07 is used", value);
        value = 1e-7f;
    }
    mass_ = value;
    Changed(false);
}

void Rigidbody::SetDrag(float value) {
    drag_ = NonNegative(value, "drag");
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag_ = NonNegative(value, "angularDrag");
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    Changed(false);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    // Forces gathered before the switch are dropped, so they cannot fire once the body is made
    // dynamic again. Setting the value it already has returns earlier and keeps them.
    pending_ = {};
    Changed(true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    // Bits outside FreezeAll are discarded.
    constraints_ = value & RigidbodyConstraints::FreezeAll;
    Changed(false);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode value) {
    detectionMode_ = value;
    Changed(false);
}

void Rigidbody::SetMaxAngularVelocity(float value) {
    maxAngularVelocity_ = NonNegative(value, "maxAngularVelocity");
}

void Rigidbody::SetSleepThreshold(float value) {
    sleepThreshold_ = NonNegative(value, "sleepThreshold");
}

Vector3 Rigidbody::velocity() const {
    return state_ ? ToEngine(state_->body->getLinearVelocity()) : Vector3::zero;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (!state_ || isKinematic_ || !Usable(value, "velocity")) return;
    Vector3 v = Masked(value, constraints_, false);
    state_->body->setLinearVelocity(ToBt(v));
    // The test uses the masked vector: (3, 0, 0) with FreezePositionX becomes zero and leaves a
    // sleeping body asleep.
    if (v.sqrMagnitude() > 0) state_->world->Wake(state_);
}

Vector3 Rigidbody::angularVelocity() const {
    return state_ ? ToEngine(state_->body->getAngularVelocity()) : Vector3::zero;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (!state_ || isKinematic_ || !Usable(value, "angularVelocity")) return;
    Vector3 w = Masked(value, constraints_, true);
    // Limits the length and keeps the direction. Masking has to come first, or a frozen axis would
    // use up part of the limit: with limit 7 and z frozen, (6, 0, 8) stays at 6 around x, where
    // clamping first would leave 4.2.
    if (w.magnitude() > maxAngularVelocity_) w = w.normalized() * maxAngularVelocity_;
    state_->body->setAngularVelocity(ToBt(w));
    if (w.sqrMagnitude() > 0) state_->world->Wake(state_);
}

Vector3 Rigidbody::position() const {
    return state_ ? ToEngine(state_->body->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return state_ ? ToEngine(state_->body->getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody::SetPosition(const Vector3& value) {
    if (!Usable(value, "position")) return;
    transform()->SetPosition(value);
    if (state_) {
        // Teleport takes a whole pose, so the body's present rotation goes along with the new
        // position. SetRotation does the reverse, which lets the two be called one after the
        // other.
        state_->world->Teleport(state_, ToBt(value, rotation()));
        state_->world->Restamp(state_);
    }
}

void Rigidbody::SetRotation(const Quaternion& value) {
    transform()->SetRotation(value);
    if (state_) {
        state_->world->Teleport(state_, ToBt(position(), value));
        state_->world->Restamp(state_);
    }
}

void Rigidbody::MovePosition(const Vector3& value) {
    if (!Usable(value, "MovePosition")) return;
    if (!state_ || !isKinematic_) {
        SetPosition(value);
        return;
    }
    const btTransform& current = state_->body->getWorldTransform();
    state_->moveFrom = current;
    // Only the first move call starts from the current pose; later ones keep what is already in
    // moveTo. MovePosition followed by MoveRotation thus yields one target with both, and either
    // alone leaves the other half unchanged.
    if (!state_->hasMoveTarget) state_->moveTo = current;
    state_->moveTo.setOrigin(ToBt(value));
    state_->hasMoveTarget = true;
}

void Rigidbody::MoveRotation(const Quaternion& value) {
    if (!state_ || !isKinematic_) {
        SetRotation(value);
        return;
    }
    const btTransform& current = state_->body->getWorldTransform();
    state_->moveFrom = current;
    if (!state_->hasMoveTarget) state_->moveTo = current;
    state_->moveTo.setRotation(ToBt(value).normalized());
    state_->hasMoveTarget = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!state_ || isKinematic_ || !Usable(force, "AddForce")) return;
    // Raised for a zero force too, unlike pending_.any and the wake-up below, which need a
    // non-zero one.
    state_->forcesAdded = true;
    // The modes have different units, so each has its own sum and repeated calls add up within it.
    switch (mode) {
        case ForceMode::Force:
            pending_.force += force;
            break;
        case ForceMode::Impulse:
            pending_.impulse += force;
            break;
        case ForceMode::VelocityChange:
            pending_.velocityChange += force;
            break;
        case ForceMode::Acceleration:
            pending_.acceleration += force;
            break;
    }
    if (force.sqrMagnitude() > 0) {
        pending_.any = true;
        state_->world->Wake(state_);
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // The local direction is turned to world axes now; if the body rotates before the step, the
    // stored force does not turn with it.
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!state_ || isKinematic_ || !Usable(torque, "AddTorque")) return;
    state_->forcesAdded = true;
    switch (mode) {
        case ForceMode::Force:
            pending_.torque += torque;
            break;
        case ForceMode::Impulse:
            pending_.torqueImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            pending_.angularVelocityChange += torque;
            break;
        case ForceMode::Acceleration:
            pending_.angularAcceleration += torque;
            break;
    }
    if (torque.sqrMagnitude() > 0) {
        pending_.any = true;
        state_->world->Wake(state_);
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    // Checked before anything is added, otherwise a bad position would apply the force but not its
    // torque. As an example, force (1, 0, 0) at a lever of (0, 1, 0) gives torque (0, 0, -1).
    if (!Usable(position, "AddForceAtPosition")) return;
    AddForce(force, mode);
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!state_) return Vector3::zero;
    const btRigidBody* rb = state_->body.get();
    // Despite its name, the Bullet call expects an offset from the centre in world axes, so only
    // the origin is subtracted and no rotation undone. Spinning at (0, 0, 2), a point at offset
    // (0.5, 0, 0) adds (0, 1, 0) to the linear velocity.
    return ToEngine(rb->getVelocityInLocalPoint(ToBt(worldPoint) - rb->getWorldTransform().getOrigin()));
}

void Rigidbody::Sleep() {
    // Otherwise forces added earlier would still be waiting for the body when it wakes.
    pending_ = {};
    if (state_) state_->world->PutToSleep(state_);
}

void Rigidbody::WakeUp() {
    if (state_) state_->world->Wake(state_);
}

bool Rigidbody::IsSleeping() const {
    if (!state_) return true;
    if (state_->kinematic) return false;
    // A body that Bullet merely marks as wanting deactivation still counts as awake.
    return state_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
