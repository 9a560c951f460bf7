#pragma once
// A drawn sketch of a boss's table in the boss window's frame, as the player sees the table in a
// match: rails, cloth, pockets, the balls in their colours and the obstacles (rings as rings).
#include "engine/core/Component.h"

class Stage;

class BossStageSketch : public engine::Behaviour {
  public:
    // Redraws the sketch for stage; an empty table for none.
    void Show(const Stage* stage);
};
