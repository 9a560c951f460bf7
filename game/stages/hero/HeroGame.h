#pragma once
// The hero stage mode: one life, the conditions counted by HeroModeFunction and shown at the start,
// and at the end the boss's report or fail window, or a treasure node's reporter.
#include "match/GameLogic.h"

class HeroGame : public GameLogic {
  public:
    int Lives() const override { return 1; }
    void OnLoad() override;
    void Evaluate(bool won) override;

  protected:
    bool GivesFreeBall() const override { return false; }
    void OnLastLifeLost() override {}

  private:
    void Report(int stars);
};

namespace HeroStages {
// Registers the hero stage mode.
void InstallStageModes();
}  // namespace HeroStages
