#pragma once
// What the two dice gambles share: the bet and result kinds and the throw of three dice.
#include <string>
#include <vector>

enum class StakeType { None = -1, Min = 0, Max = 1, Leopard = 2 };

namespace DiceRules {

// Leopard for three equal faces (never small or big), else Max above a total of 10, else Min.
StakeType ResultOf(const std::vector<int>& faces);
// A total of three fair dice: 3 + the index of the first cumulative chance at least a uniform
// random number in [0, 1].
int RandomTotal();
// "Min", "Max", "Leopard" ("None" for none).
std::string Name(StakeType type);

}  // namespace DiceRules
