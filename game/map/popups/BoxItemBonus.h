#pragma once
// One line of a reward list shown by the reward popup "Maps/RewardsWindow".
#include <vector>

struct BoxItemBonus {
    int itemID = 0;
    int itemAmount = 0;
};

using BoxItemBonusList = std::vector<BoxItemBonus>;
