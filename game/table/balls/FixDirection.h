#pragma once
// A diagnostic a ball template may carry: when the ball meets another ball, it casts along its own
// heading and logs the ball it finds there. It changes nothing in the game.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

class FixDirection : public engine::Behaviour {
  public:
    engine::Ref<engine::Rigidbody> rgd;
    // The ball the last cast found.
    engine::Ref<engine::GameObject> lastHit;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
