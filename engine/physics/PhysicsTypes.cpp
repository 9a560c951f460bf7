/*
 * Accessors of the collision and hit records. The body-first lookups try the rigid body, then the
 * collider, and give null when neither reference yields an object.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

GameObject* Collision::gameObject() const {
    if (Rigidbody* body = rigidbody.Get()) return body->gameObject();
    if (Collider* other = collider.Get()) return other->gameObject();
    return nullptr;
}

Transform* Collision::transform() const {
    GameObject* object = gameObject();
    return object ? object->transform() : nullptr;
}

ContactPoint Collision::GetContact(int index) const {
    if (index >= 0 && index < contactCount()) return contacts[static_cast<size_t>(index)];
    Log::Errorf("Collision contact index {} is out of range (count {})", index, contactCount());
    // front() on an empty vector is undefined, hence the default point. With two contacts, index 2
    // yields contacts[0].
    return contacts.empty() ? ContactPoint{} : contacts.front();
}

Transform* RaycastHit::transform() const {
    if (Rigidbody* body = rigidbody.Get()) return body->transform();
    if (Collider* hitCollider = collider.Get()) return hitCollider->transform();
    return nullptr;
}

GameObject* RaycastHit::gameObject() const {
    // Going through transform() keeps the body-before-collider choice in one place.
    Transform* t = transform();
    return t ? t->gameObject() : nullptr;
}

}  // namespace engine
