#pragma once
// The marker under a ball (template "Prefabs/Ball/BallFollowCtl"): stands 0.42 below the ball's
// centre and follows it every frame; it is shown while its ball is.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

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
};
