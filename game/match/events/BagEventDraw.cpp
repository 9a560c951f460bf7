/*
 * Draw chains the other three methods: Weights scores the candidates, Sum gives the range of the
 * random number, and Pick finds the band it falls in.
 */
#include "match/events/BagEventDraw.h"

#include "engine/core/Random.h"
#include "match/events/BagEventFactory.h"

std::array<BagEventWeight, 5> BagEventDraw::Weights(const BagEventDrawFacts& facts) {
    // Up to 3 regret balls weigh 30, 4 to 6 weigh 15, and more weigh 0.
    const int regret = facts.regretBalls <= 3 ? 30 : facts.regretBalls <= 6 ? 15 : 0;
    const int telescope = facts.lastFaultCount >= 2 ? 60 : !facts.hasTurnRecord ? 70 : 40;
    int hammer = 0;
    if (facts.stageID > 21 && facts.restBalls > 1) {
        hammer = facts.nearBallAmount >= 2 ? 80 : facts.nearEdgeAmount >= 2 ? 60 : 0;
    }
    const int gold = facts.hasTurnRecord ? 100 : 0;
    const int freeBall = facts.hasTurnRecord ? 30 : 0;
    return {{{6, regret},
             {BagEventFactory::TelescopeID, telescope},
             {BagEventFactory::HammerID, hammer},
             {BagEventFactory::GoldID, gold},
             {14, freeBall}}};
}

int BagEventDraw::Sum(const std::array<BagEventWeight, 5>& weights) {
    int sum = 0;
    for (const auto& w : weights)
        sum += w.weight;
    return sum;
}

int BagEventDraw::Pick(const std::array<BagEventWeight, 5>& weights, int f) {
    int g = 0;
    for (const auto& w : weights) {
        // Bands lie end to end in array order: with weights 30, 70, 0, 0, 0, f = 30 misses the
        // first band (0 to 29) and falls in the second (30 to 99), the telescope. A weight of 0
        // makes an empty band that is never picked.
        if (g <= f && f < g + w.weight) return w.eventID;
        g += w.weight;
    }
    return BagEventFactory::GoldID;
}

int BagEventDraw::Draw(const BagEventDrawFacts& facts) {
    const auto weights = Weights(facts);
    const int sum = Sum(weights);
    if (sum <= 0) return BagEventFactory::GoldID;
    return Pick(weights, engine::Random::Range(0, sum));
}
