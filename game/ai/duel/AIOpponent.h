#pragma once
// What the duel's referee asks of the computer player: its level for the duel and the spots every
// ball started on (the referee racks the table again from them). The AI player hears the referee's
// IsTurnAIHit itself and plays its turn through the match's cue. One opponent serves the scene; it
// registers itself when it wakes and leaves when it is destroyed.
#include <vector>

#include "engine/core/math/Math.h"

class AIOpponent {
  public:
    virtual ~AIOpponent();

    // The opponent of the running scene, or null.
    static AIOpponent* Current() { return current; }

    // The level (1-based) that plays the duel.
    virtual void SetCurrentAI(int level) = 0;
    // The start spots of the match's balls, in the match's ball order, as the table was built.
    virtual const std::vector<engine::Vector3>& BallInitPos() const = 0;

  protected:
    void Register() { current = this; }

  private:
    static inline AIOpponent* current = nullptr;
};
