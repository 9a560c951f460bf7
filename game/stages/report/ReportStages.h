#pragma once
// The stage modes whose end is the match HUD's report windows: normal stages (the plain GameLogic),
// three-star stages (their task stars, the hero conditions' counter running without conditions) and
// reward stages (no life lost, no free ball).
#include "match/GameLogic.h"

class ThreeStarGame : public GameLogic {
  public:
    void OnLoad() override;
    void Evaluate(bool won) override;

  protected:
    void OnLastLifeLost() override;
};

class RewardStageGame : public GameLogic {
  public:
    void OnLoad() override {}
    void Evaluate(bool won) override;

  protected:
    bool GivesFreeBall() const override { return false; }
    bool FaultCostsALife() const override { return false; }
    void OnLastLifeLost() override {}
};

namespace ReportStages {
// Registers the normal, three-star and reward stage modes.
void InstallStageModes();
}  // namespace ReportStages
