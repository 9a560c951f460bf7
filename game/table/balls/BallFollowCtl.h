#pragma once
// The marker under a ball (template "Prefabs/Ball/BallFollowCtl"): stands 0.42 below the ball's
// centre and follows it every frame; it is shown while its ball is.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"

class BallCtlBase;
namespace engine {
class Renderer;
}

class BallFollowCtl : public engine::Behaviour {
  public:
    engine::Ref<BallCtlBase> ballCtlBase;

    // Binds the marker to the ball and places it.
    void Init(BallCtlBase* ball);
    void UpdatePos();
    void Update() override { UpdatePos(); }

  private:
    engine::Ref<engine::Renderer> renderer_;
    // The ball position last placed for and the marker's position that gave.
    engine::Vector3 placedFor_;
    engine::Vector3 placedAt_;
    bool placed_ = false;
};
