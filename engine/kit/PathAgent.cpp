/*
 * Steps the object towards a stored destination on each Update, with hasPath_ telling whether one
 * was ever set.
 */
#include "engine/kit/PathAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine::kit {

void PathAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    hasPath_ = true;
}

float PathAgent::remainingDistance() const {
    return hasPath_ ? Vector3::Distance(transform()->position(), destination_) : 0.0f;
}

void PathAgent::Update() {
    if (!hasPath_ || isStopped) return;
    Transform* t = transform();
    const Vector3 from = t->position();
    // At speed 3.5 a frame of 0.02 s covers 0.07 units; MoveTowards stops at the destination
    // instead of overshooting.
    const Vector3 to = Vector3::MoveTowards(from, destination_, speed * Time::deltaTime());
    if (to == from) return;
    t->SetPosition(to);
    Vector3 heading = destination_ - from;
    // Flattened so that the object stays upright when it turns.
    heading.y = 0;
    if (updateRotation && heading.sqrMagnitude() > 1e-6f) t->LookAt(to + heading);
}

}  // namespace engine::kit
