#pragma once
// What every end of a boss stage shares: the price of a challenge, the stars a result carries, and
// the recording of a run's stars with the grant of its star rewards not taken before.
#include <string>
#include <vector>

#include "core/WholeDefine.h"
#include "stages/config/LocalData_Boss.h"

class GameResult;

namespace BossResult {

// Gold a challenge of the boss costs now: nothing once its best is 3 stars.
int Price(const BossConfig& boss);
// Takes the price; false (the tip of tipKey shown, nothing taken) when the gold does not cover it.
bool Charge(const BossConfig& boss, const std::string& tipKey);
// A hero boss's stars from its HeroGameResult, a ring boss's from its RingGameResult; else 0.
int StarsOf(const BossConfig& boss, const GameResult* result);
// The rewards of star levels 1 .. stars not yet taken, pairs of one item merged in first-seen order.
std::vector<WholeDefine::KeyValue> UntakenStarRewards(const BossConfig& boss, int stars);
// Keeps the best stars of the boss and grants each star level 1 .. stars not yet taken, once.
void Record(const BossConfig& boss, int stars);

}  // namespace BossResult
