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
    transform()->SetPosition(ball->transform()->position() - engine::Vector3(0, BallCtlBase::kFollowDrop, 0));
    if (renderer_) renderer_->SetEnabled(ball->activeInHierarchy());
}
