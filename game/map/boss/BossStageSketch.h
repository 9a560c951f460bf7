#pragma once
// A drawn sketch of a boss's table in the boss window's frame, as the player sees the table in a
// match (long side up, the cue ball's end at the bottom): rails, cloth, pockets, the balls in their
// colours and the obstacles (rings as rings).
#include "engine/core/Component.h"

class Stage;

class BossStageSketch : public engine::Behaviour {
  public:
    // The playing area's half length (table x) and half width (table z) inside the cushions.
    static constexpr float kHalfLength = 14.69f;
    static constexpr float kHalfWidth = 7.18f;

    // Redraws the sketch for stage; an empty table for none.
    void Show(const Stage* stage);
};
