#pragma once
// The root of an obstacle (templates "Prefabs/Obstacle/Obstacle_<type>"): binds the stage record
// and places the obstacle from it, on the table plane and turned only about the vertical axis. Its
// solid parts are tagged "Edge" and bounce balls like cushions.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "stages/config/Obstacle.h"

class ObstacleCtl : public engine::Behaviour {
  public:
    // Fired with the trigger "hit" on every contact, when the template has one.
    engine::Ref<engine::Animator> animator;

    const std::shared_ptr<::Obstacle>& Obstacle() const { return obstacle_; }

    void Awake() override;
    void Init(std::shared_ptr<::Obstacle> obstacle);
    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    std::shared_ptr<::Obstacle> obstacle_;
};

enum class ObstacleNewType {
    Normal = 0,
    Portal = 1,
    Split = 2,
};

// What an obstacle does beyond standing there; the portals look for their partners by it.
class ObstacleNewCtl : public engine::Behaviour {
  public:
    ObstacleNewType type = ObstacleNewType::Normal;
};
