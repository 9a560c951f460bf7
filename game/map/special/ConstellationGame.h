#pragma once
// The constellation stage mode: a normal stage's play whose table is saved after every shot (the next
// challenge resumes it), won into the constellation's record and window, lost with the last life into
// the fail window.
#include "match/GameLogic.h"

class ConstellationGame : public GameLogic {
  public:
    void Evaluate(bool won) override;
    void OnPowerEnd() override;

  protected:
    void OnLastLifeLost() override {}
};

namespace ConstellationStages {
// Registers the constellation stage mode.
void InstallStageModes();
}  // namespace ConstellationStages
