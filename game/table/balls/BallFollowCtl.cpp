#include "table/balls/BallFollowCtl.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "table/balls/BallCtlBase.h"

namespace {
bool SameBits(const engine::Vector3& a, const engine::Vector3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

void BallFollowCtl::Init(BallCtlBase* ball) {
    ballCtlBase = ball;
    renderer_ = GetComponentInChildren<engine::Renderer>(true);
    UpdatePos();
}

void BallFollowCtl::UpdatePos() {
    if (!ballCtlBase) return;
    engine::GameObject* ball = ballCtlBase->gameObject();
    // A marker still where it was put for the same ball position (its ball at rest) is left there.
    const engine::Vector3 target =
        ball->transform()->position() - engine::Vector3(0, BallCtlBase::kFollowDrop, 0);
    if (!placed_ || !SameBits(target, placedFor_) || !SameBits(transform()->position(), placedAt_)) {
        transform()->SetPosition(target);
        placedFor_ = target;
        placedAt_ = transform()->position();
        placed_ = true;
    }
    if (renderer_) renderer_->SetEnabled(ball->activeInHierarchy());
}
