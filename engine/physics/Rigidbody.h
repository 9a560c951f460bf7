#pragma once
// A rigid body: moves its object under gravity, forces and contacts. Its shape is made of the
// colliders on its object and on children without a Rigidbody of their own; its centre of mass is
// the object's position.
//
// Units: lengths and positions in world units (the game's balls have a radius of 0.5, its table is
// about 30 x 15), masses in mass units (1 by default), time in seconds; so velocities are units/s,
// forces mass-units x units/s^2 and impulses mass-units x units/s.
//
// Conventions of this engine:
// - Drag: once per fixed step of length dt, velocity *= 1 / (1 + drag * dt), and the same for the
//   angular velocity with angularDrag. The solver itself applies no damping.
// - Forces added with AddForce / AddTorque act in the next fixed step, whatever velocities are set
//   in between: setting the velocity to zero after AddForce(Impulse) leaves the body at rest with
//   the impulse still to come.
// - Sleep: a body whose mass-normalised kinetic energy (0.5 v^2 + 0.5 w.I.w / m) stays below
//   sleepThreshold for 0.4 s of simulated time falls asleep (velocities zeroed, no simulation)
//   until a contact, a force, a non-zero velocity, a teleport or WakeUp wakes it.
// - Moving the object's transform teleports the body at the next step or query; the velocity is
//   kept.
// - A disabled or inactive Rigidbody is out of the world; its colliders are static meanwhile and
//   its velocities read zero when it comes back.
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace detail {
struct BodyState;
class PhysicsWorld;
}  // namespace detail

class Rigidbody : public Behaviour {
  public:
    Rigidbody();
    // A copy keeps the settings, not the motion.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // Values below 1e-7 (and NaN) are logged and clamped.
    void SetMass(float value);
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    // A kinematic body is moved only by its transform and MovePosition / MoveRotation; it pushes
    // dynamic bodies and reports triggers but no collisions of its own with static colliders.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints value);
    CollisionDetectionMode collisionDetectionMode() const { return detectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode value);
    // Angular speed limit in radians per second (default Physics::defaultMaxAngularSpeed()).
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float value);
    // Energy below which the body falls asleep (default Physics::sleepThreshold()).
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float value);

    Vector3 velocity() const;
    // A non-zero velocity wakes the body; frozen axes stay zero.
    void SetVelocity(const Vector3& value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);

    // Position and rotation of the body; setting them teleports the body and its object.
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 worldCenterOfMass() const { return position(); }
    // Kinematic bodies move there during the next fixed step (with the velocity that takes);
    // other bodies are teleported.
    void MovePosition(const Vector3& value);
    void MoveRotation(const Quaternion& value);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddTorque(float x, float y, float z, ForceMode mode = ForceMode::Force) {
        AddTorque({x, y, z}, mode);
    }
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: the force on the centre of mass plus the torque of its lever.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    void Sleep();
    void WakeUp();
    // True while asleep, and while the body is not in a physics world.
    bool IsSleeping() const;

    void OnEnable() final;
    void OnDisable() final;

  private:
    friend class detail::PhysicsWorld;
    struct PendingForces {
        Vector3 force, impulse, acceleration, velocityChange;
        Vector3 torque, torqueImpulse, angularAcceleration, angularVelocityChange;
        bool any = false;
    };
    void Changed(bool rebuild);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode detectionMode_ = CollisionDetectionMode::Discrete;
    float maxAngularVelocity_;
    float sleepThreshold_;
    PendingForces pending_;
    detail::BodyState* state_ = nullptr;  // while in a physics world
};

}  // namespace engine
