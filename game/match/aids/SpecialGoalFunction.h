#pragma once
// Trick-shot gold: a barb ball pays 150, a relay ball 100, a many-ball shot 200, at once and through
// the wallet's gold rule (which pays nothing in reward stages already passed and in AI stages already
// won with three stars); SpecialBallTotalGold counts what the stage's trick shots were worth.
#include <any>

#include "engine/core/Component.h"

class SpecialGoalFunction : public engine::Behaviour {
  public:
    static constexpr int kBarbBallGold = 150;
    static constexpr int kRelayBallGold = 100;
    static constexpr int kManyBallGold = 200;

    int SpecialBallTotalGold() const { return specialBallTotalGold; }

    void Awake() override;
    void OnDestroy() override;

    void AddGold(int count);

  private:
    void OnBarbBall(const std::any&) { AddGold(kBarbBallGold); }
    void OnRelayBall(const std::any&) { AddGold(kRelayBallGold); }
    void OnManyBall(const std::any&) { AddGold(kManyBallGold); }
    void OnClearStage(const std::any&) { specialBallTotalGold = 0; }

    int specialBallTotalGold = 0;
};
