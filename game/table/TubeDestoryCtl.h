#pragma once
// The collector below the pockets: a ball that lands on it is potted (its record's IntoBag), which is
// what the rest, win and all-stopped tests read. Object balls but the black one also raise
// AIstageTargetBallIntoBag with their number; the cue ball is stopped there until the match takes
// it back out.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class BallCtlBase;

class TubeDestoryCtl : public engine::Behaviour {
  public:
    void OnCollisionEnter(const engine::Collision& collision) override;
    // What a landing does to the ball; nothing for a ball already potted.
    static void Land(BallCtlBase& ball);
};
