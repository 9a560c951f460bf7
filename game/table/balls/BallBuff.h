#pragma once
// A ball that pays a bonus when potted, for the buff-ball aid of the match.
#include <vector>

#include "engine/core/Object.h"

class BallCtlBase;

enum class BallBuffType {
    Gold = 0,
    Diamonds = 1,
};

class BallBuff {
  public:
    BallBuff(BallBuffType buffType, int ballID, int surplus)
        : BuffType(buffType), BallID(ballID), Surplus(surplus) {}

    BallBuffType BuffType;
    // The Ball record's id.
    int BallID;
    // Turns left.
    int Surplus;
    std::vector<engine::Ref<BallCtlBase>> CanHitBallList;
};
