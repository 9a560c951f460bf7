#pragma once
// A developer's check of the daily chests' draw: when it starts it opens chest 5 a hundred times
// (each open grants its rewards as a normal open does) and logs the total of every item drawn.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

class ScriptTest : public engine::Behaviour {
  public:
    static constexpr int kChest = 5;
    static constexpr int kOpens = 100;

    void Start() override;

    // The item totals of that many opens, in the order the items were first drawn.
    static std::vector<std::pair<int, int>> OpenChests(int chestId, int opens);
    // The item's localized name; a cue fragment is named by its cue.
    static std::string ItemName(int itemID);
};
