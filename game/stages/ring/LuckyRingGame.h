#pragma once
// The lucky-ring stage mode: one life, SpecialStageFunction beside the controller while the stage is
// played, and every shot end (outside the stage editor's test play) a win when the table is cleared
// with the cue ball resting in the ring after a clean shot, else a failure.
#include "engine/core/Object.h"
#include "match/GameLogic.h"

class SpecialStageFunction;

class LuckyRingGame : public GameLogic {
  public:
    int Lives() const override { return 1; }
    void OnLoad() override;
    void Evaluate(bool won) override;
    void OnClear() override;

  protected:
    bool GivesFreeBall() const override { return false; }
    void OnLastLifeLost() override {}

  private:
    engine::Ref<SpecialStageFunction> function;
};
