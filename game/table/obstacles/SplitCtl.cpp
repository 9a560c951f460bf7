/*
 * Doubles the speed of object balls that enter the pad's trigger, after a short delay.
 * OnTriggerEnter queues a record and schedules SetPower for it, FixedUpdate notes the ball's
 * position at the next physics step, and SetPower takes the record out and changes the velocity.
 * The queue can change during the delay, so each call finds its record by id and not by position.
 */
#include "table/obstacles/SplitCtl.h"

#include <algorithm>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "table/balls/BallCtlBase.h"

engine::Vector3 SplitCtl::Boosted(const engine::Vector3& velocity) {
    const float speed = velocity.magnitude();
    // A speed of 30 becomes 60, while 50 would become 100 and is set to 85. At zero speed the test
    // fails, so there is no division by zero.
    if (2 * speed > kMaxSpeed) return velocity * (kMaxSpeed / speed);
    return velocity * 2.0f;
}

void SplitCtl::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::Rigidbody* body = other->attachedRigidbody();
    engine::GameObject* go = body ? body->gameObject() : other->gameObject();
    if (auto* ball = go->GetComponent<BallCtlBase>();
        ball && ball->Ball() && ball->Ball()->GetBallType() == BallType::Main)
        return;
    const uint64_t id = nextId_++;
    pending.push_back({id, other, engine::Vector3::zero, true});
    Invoke(
        "SetPower" + std::to_string(id), [this, id] { SetPower(id); }, kBoostDelay);
}

void SplitCtl::FixedUpdate() {
    for (PendingBoost& boost : pending) {
        if (!boost.flag) continue;
        if (boost.TargetBalls) boost.EndPoint = boost.TargetBalls->transform()->position();
        boost.flag = false;
    }
}

void SplitCtl::SetPower(uint64_t id) {
    auto it =
        std::find_if(pending.begin(), pending.end(), [id](const PendingBoost& b) { return b.id == id; });
    if (it == pending.end()) return;
    // Copied first, because erase invalidates the iterator.
    const PendingBoost boost = *it;
    pending.erase(it);
    // Not yet seen by a physics step: nothing to boost from.
    if (boost.EndPoint.x == 0 || boost.EndPoint.z == 0) return;
    engine::Rigidbody* body = boost.TargetBalls ? boost.TargetBalls->attachedRigidbody() : nullptr;
    if (!body) return;
    if (auto* anim = transform()->parent() ? transform()->parent()->gameObject()->GetComponent<SplitAnimCtl>()
                                           : nullptr;
        anim && anim->StartAnim) {
        anim->StartAnim->SetActive(true);
        Invoke(&SplitCtl::CloseAnim, kAnimTime);
    }
    // The velocity is read now and not at entry, so a collision during the delay still counts.
    body->SetVelocity(Boosted(body->velocity()));
}

void SplitCtl::CloseAnim() {
    auto* anim =
        transform()->parent() ? transform()->parent()->gameObject()->GetComponent<SplitAnimCtl>() : nullptr;
    if (anim && anim->StartAnim) anim->StartAnim->SetActive(false);
}
