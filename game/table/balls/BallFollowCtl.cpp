/*
 * Keeps a marker in place under its ball: Init binds the two, and UpdatePos compares saved world
 * stamps to skip needless moves, then copies the ball's active state to the renderer.
 */
#include "table/balls/BallFollowCtl.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "table/balls/BallCtlBase.h"

void BallFollowCtl::Init(BallCtlBase* ball) {
    ballCtlBase = ball;
    renderer_ = GetComponentInChildren<engine::Renderer>(true);
    UpdatePos();
}

void BallFollowCtl::UpdatePos() {
    if (!ballCtlBase) return;
    engine::GameObject* ball = ballCtlBase->gameObject();
    // Placed again only after the ball, the marker or a parent of either changed.
    const engine::Transform* ballTransform = ball->transform();
    engine::Transform* own = transform();
    const std::uint64_t ballStamp = ballTransform->worldStamp();
    if (!placed_ || ballStamp != ballStamp_ || own->worldStamp() != ownStamp_) {
        own->SetPosition(ballTransform->position() - engine::Vector3(0, BallCtlBase::kFollowDrop, 0));
        ballStamp_ = ballStamp;
        // Taken after the move, which itself changes the marker's stamp; a value read earlier
        // would force a new placement on the next call.
        ownStamp_ = own->worldStamp();
        placed_ = true;
    }
    if (renderer_) renderer_->SetEnabled(ball->activeInHierarchy());
}
