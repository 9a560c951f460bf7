#pragma once
// The duel stage mode: one life, the referee (AIFrame) deciding turns, groups and fouls, pots counted
// towards the player's combo only as the referee allows, and the duel's end (AIGameOver) recorded
// with the result window.
#include <any>

#include "match/GameLogic.h"

class AIDuelGame : public GameLogic {
  public:
    void Awake() override;
    void OnDestroy() override;

    int Lives() const override { return 1; }
    void OnLoad() override;
    void OnTableBuilt() override;
    void OnPot(const WholeDefine::BallIntoBagParameter& pot) override;
    void OnAllBallStop() override;
    void Evaluate(bool) override {}
    BoutType ShotBoutType() const override;
    bool IsPlayerRound() const override;
    bool AimNextTurn() override;

  private:
    void OnAIGameOver(const std::any& argument);
};

namespace DuelStages {
// Registers the duel stage mode.
void InstallStageModes();
}  // namespace DuelStages
