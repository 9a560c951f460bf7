#pragma once
// The two AI levels of the duels: the easy one (duel level 1) aims with an error beyond 6 and plays
// no banks or kicks; level 2 aims exactly and plays every kind.
#include "ai/player/AILevelBase.h"

class AILevel0 : public AILevelBase {
  public:
    AILevel0() {
        directHoleRange = 2.2f;
        directPreciseDistance = 6;
    }
    bool TurnTheBag() override { return false; }
    bool HookBall() override { return false; }
    bool FinalHookBall() override { return false; }
    int GetCurrentAILevel() const override { return 0; }
};

class AILevel1 : public AILevelBase {
  public:
    int GetCurrentAILevel() const override { return 1; }
};
