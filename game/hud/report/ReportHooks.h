#pragma once
// What the report windows ask of the parts above them: the map's reward list and level-up popups,
// the dice gamble of the reward systems, and the gold of the match's bonus balls. Each owner installs
// its slot when the game is composed; an empty slot gives the default named beside it.
// SingletonBaseRegistry::ResetAll empties them (tests start afresh).
#include <functional>
#include <memory>
#include <vector>

#include "core/SingletonBase.h"
#include "core/WholeDefine.h"
#include "match/config/GameResult.h"

class ReportHooks : public SingletonBase<ReportHooks> {
  public:
    // The reward list "Maps/RewardsWindow" with these items and, when points is above 0, a points
    // slot; its only button closes it (default: nothing opens, logged).
    std::function<void(const std::vector<WholeDefine::KeyValue>& items, int points)> OpenRewards;
    // The level-up popup "Maps/LevelUpWindow" with the stage's result (default: nothing opens).
    std::function<void(const std::shared_ptr<GameResult>& result)> OpenLevelUp;
    // The dice gamble of a building (default: nothing opens, logged).
    std::function<void(int buildingID)> OpenGuessDice;
    // The gold the bonus balls of the match paid (default: 0).
    std::function<int()> BonusBallGold;
};
