/*
 * Fills in the EditorBall drag hooks with its own touch object, position limits and start event.
 */
#include "match/aids/FreeBall.h"

#include <algorithm>

#include "core/EventMgr.h"
#include "engine/res/Resources.h"

void FreeBall::Update() {
    transform()->SetRotation(rotation);
}

engine::Vector3 FreeBall::OnPositionUpdate(const engine::Vector3& nextPos) {
    // With the default limits, x 15 becomes 14.4.
    return {std::clamp(nextPos.x, xMin, xMax), 0, std::clamp(nextPos.z, zMin, zMax)};
}

engine::Vector3 FreeBall::ClampToArea(const engine::Vector3& point) {
    return {std::clamp(point.x, -kHalfX, kHalfX), 0, std::clamp(point.z, -kHalfZ, kHalfZ)};
}

engine::GameObject* FreeBall::AttachCollider(engine::GameObject& ball) {
    // Update writes this back each frame, so the ball keeps the rotation it had on attaching.
    rotation = ball.transform()->rotation();
    auto source = engine::Resources::Load<engine::GameObject>(kFlagTemplate);
    if (!source) return nullptr;
    engine::GameObject* flag = engine::Instantiate(source.get(), ball.transform());
    engine::Transform* t = flag->transform();
    t->SetLocalPosition(engine::Vector3::zero);
    t->SetRotation(engine::Quaternion::Euler({90, 0, -25}));
    t->SetLocalScale({3, 3, 3});
    // Added in world space after the local reset, so the flag stands to the same side however the
    // ball is turned.
    t->SetPosition(t->position() + engine::Vector3(1.6f, 0, 0.5f));
    return flag;
}

void FreeBall::OnBeginDrag() {
    EventMgr::Tigger(GameEvent::DragFreeBall, true);
}
