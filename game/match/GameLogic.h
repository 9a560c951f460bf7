#pragma once
// A stage mode's own match logic, attached to the match controller's object for one stage. The
// controller calls the first four operations; reporters bind the last three as their buttons.
#include "engine/core/Component.h"

class GameLogic : public engine::Behaviour {
  public:
    // After the table, balls and obstacles exist, before StageLoadComplete.
    virtual void OnLoad() {}
    // At the end of the controller's handling of a rest (not in duels), before the end of the shot is
    // scheduled: the place to set GameCtl::PowerEndDelay.
    virtual void OnAllBallStop() {}
    // Last step of the end of a shot, after the table has been stored.
    virtual void OnPowerEnd() {}
    // When the stage is cleared, just before this component is destroyed.
    virtual void OnClear() {}
    virtual bool IsGameOver() { return false; }
    virtual void ResetGame() {}
    virtual void Exit() {}
    virtual void Next() {}
};
