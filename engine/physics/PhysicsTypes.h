#pragma once
// Value types of the physics area: force modes, constraints, query rules, contact and hit records.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// How AddForce and AddTorque read their vector.
enum class ForceMode {
    Force = 0,           // mass x distance / time^2, spread over the next fixed step
    Impulse = 1,         // mass x distance / time, all at once
    VelocityChange = 2,  // distance / time, ignoring mass
    Acceleration = 5,    // distance / time^2, ignoring mass, spread over the next fixed step
};

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal = 0,  // Physics::queriesHitTriggers decides
    Ignore = 1,
    Collide = 2,
};

// Discrete bodies are tested at the end of every sub-step only; the continuous modes also sweep
// the body's bounding sphere when it moves more than half its radius in one sub-step.
enum class CollisionDetectionMode {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3,
};

// Freezing of world axes. Bit values match the editor's serialised values.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                             static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasFlag(RigidbodyConstraints value, RigidbodyConstraints flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// One point of a contact, seen from the object that receives the callback.
struct ContactPoint {
    Vector3 point;         // between the two surfaces
    Vector3 normal;        // from the other collider towards this one
    float separation = 0;  // negative while the shapes overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// What OnCollisionEnter / Stay / Exit receive: the other side of the contact.
struct Collision {
    Ref<Collider> collider;    // the other collider
    Ref<Rigidbody> rigidbody;  // the other collider's rigid body, if any
    // Velocity of the other body minus this body's, at the start of the fixed step.
    Vector3 relativeVelocity;
    // Total impulse the contact gave this object during the fixed step (zero on exit).
    Vector3 impulse;
    std::vector<ContactPoint> contacts;  // empty on exit

    // The other rigid body's object, else the other collider's.
    GameObject* gameObject() const;
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    // Out-of-range indices are logged and read the first point (a default point when there is none).
    ContactPoint GetContact(int index) const;
};

// A query hit. `transform()` is the hit collider's rigid body's transform when it has one.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    int triangleIndex = -1;  // triangle of a mesh collider, else -1

    Transform* transform() const;
    GameObject* gameObject() const;
};

}  // namespace engine
