#pragma once
// The marker under a ball (template "Prefabs/Ball/BallFollowCtl"): stands 0.42 below the ball's
// centre and follows it every frame; it is shown while its ball is.
#include <cstdint>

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
    // The world stamps of the ball and of the marker when it was last placed.
    std::uint64_t ballStamp_ = 0;
    std::uint64_t ownStamp_ = 0;
    bool placed_ = false;
};
