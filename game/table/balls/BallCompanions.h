#pragma once
// Two small scene components of the table: one that keeps its object on the cue ball, one that turns
// its object a fixed angle every frame.
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

// Moves its object to the cue ball every frame while the match has one.
class FollowMainBall : public engine::Behaviour {
  public:
    void Update() override;
};

// Turns its object by -speed degrees about axis (its own axes) every frame, not scaled by time.
class RotateCtl : public engine::Behaviour {
  public:
    float speed = 0;
    engine::Vector3 axis{0, 0, 1};

    void Update() override;
};
