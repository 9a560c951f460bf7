#pragma once
// What the challenge buildings ask of the reward systems above the map: the guess-dice gamble for
// a building, whose callback hears whether it was won (default: nothing opens, logged). The dice
// install it when the game is composed; SingletonBaseRegistry::ResetAll empties it.
#include <functional>

#include "core/SingletonBase.h"

class BuildingHooks : public SingletonBase<BuildingHooks> {
  public:
    std::function<void(int buildingID, std::function<void(bool isWin)> onEvent)> OpenGuessDice;
};
