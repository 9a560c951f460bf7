#pragma once
// A stage mode's own match logic, attached to the match controller's object for one stage (StageModes
// attaches the one registered for the stage's type, this plain logic where none is). The controller
// calls the operations below where the modes part ways; each default is a normal stage's play, so a
// mode overrides only where it differs. Reporters bind the last three as their buttons.
#include "core/WholeDefine.h"
#include "engine/core/Component.h"
#include "match/config/Bout.h"

class GameCtl;

class GameLogic : public engine::Behaviour {
  public:
    // The lives the stage starts with (default: the stage table's count).
    virtual int Lives() const;
    // The mode's own start, before the table is built (default: the match effects open).
    virtual void OnLoad();
    // After the table, balls and obstacles exist, before StageLoadComplete.
    virtual void OnTableBuilt() {}
    // An object ball dropped during a shot (default: the combo and the trick-shot names).
    virtual void OnPot(const WholeDefine::BallIntoBagParameter& pot);
    // Every ball rests, before the next turn's aim and the end of the shot are scheduled: the place to
    // set GameCtl::PowerEndDelay (default: the cue ball put back, the fault and its life).
    virtual void OnAllBallStop();
    // The judgement at the end of a shot, not while a replay plays (default: a cleared table wins with
    // the report window).
    virtual void Evaluate(bool won);
    // Last step of the end of a shot, after the table has been stored.
    virtual void OnPowerEnd() {}
    // When the stage is cleared, just before this component is destroyed.
    virtual void OnClear() {}

    // Whose turn the shot being struck is, for its turn record.
    virtual BoutType ShotBoutType() const { return BoutType::Normal; }
    // The player has the cue (false while an opponent plays).
    virtual bool IsPlayerRound() const { return true; }
    // Aims the next turn itself; false leaves the controller's aim at the lowest ball.
    virtual bool AimNextTurn() { return false; }

    virtual bool IsGameOver() { return false; }
    virtual void ResetGame() {}
    virtual void Exit() {}
    virtual void Next() {}

  protected:
    // In the default rest: a potted cue ball gives the player a free ball when the table is not won.
    virtual bool GivesFreeBall() const { return true; }
    // In the default rest: a fault costs a life (never in the stage editor's test play).
    virtual bool FaultCostsALife() const { return true; }
    // In the default rest, when a fault took the last life (default: outside the editor's test play,
    // the out-of-lives window and the death counts).
    virtual void OnLastLifeLost();

    // The match controller this logic is attached beside.
    GameCtl& Game() const;
    // The out-of-lives window (unless the table is won) and the death counts of the stage.
    void OpenOutOfLives() const;
    // The all-combo decision of a won shot, into the result's AllCombo when given: the only life lost
    // was the one this shot's cue ball cost, or the last run of pots clears the table.
    bool DecideAllCombo(bool* resultAllCombo) const;
    static int PlayerHP();
};
