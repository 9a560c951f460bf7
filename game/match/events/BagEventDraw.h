#pragma once
// The weighted draw of a pocket event for a schedule row that asks for a random one. Weights follow
// the player's regret balls, the last turn's faults, the stage and how the object balls lie.
#include <array>

struct BagEventDrawFacts {
    int regretBalls = 0;
    // Faults of the last turn record (0 without one).
    int lastFaultCount = 0;
    bool hasTurnRecord = false;
    int stageID = 0;
    int restBalls = 0;
    int nearBallAmount = 0;
    int nearEdgeAmount = 0;
};

struct BagEventWeight {
    int eventID;
    int weight;
};

class BagEventDraw {
  public:
    // Regret ball, telescopes, hammer, gold, free ball, in this order.
    static std::array<BagEventWeight, 5> Weights(const BagEventDrawFacts& facts);
    // The candidate whose band holds f (0 <= f < sum); gold when f is outside every band, which is
    // the case when every weight is 0.
    static int Pick(const std::array<BagEventWeight, 5>& weights, int f);
    static int Sum(const std::array<BagEventWeight, 5>& weights);
    // Draws f from 0 to sum - 1 with the engine's generator.
    static int Draw(const BagEventDrawFacts& facts);
};
