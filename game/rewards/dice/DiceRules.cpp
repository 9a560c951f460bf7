/*
 * Judges three dice and draws a weighted total from the cumulative table in Tools.
 */
#include "rewards/dice/DiceRules.h"

#include <numeric>

#include "core/Tools.h"
#include "engine/core/Random.h"

namespace DiceRules {

StakeType ResultOf(const std::vector<int>& faces) {
    // Checked before the total, so 4, 4, 4 is a Leopard and not a Max.
    if (faces.size() == 3 && faces[0] == faces[1] && faces[1] == faces[2]) return StakeType::Leopard;
    return std::accumulate(faces.begin(), faces.end(), 0) > 10 ? StakeType::Max : StakeType::Min;
}

int RandomTotal() {
    const float r = engine::Random::Range(0.0f, 1.0f);
    for (int i = 0; i < 16; ++i)
        if (Tools::DiceRateList[i] >= r) return 3 + i;
    // Reached when the random number exceeds the last cumulative chance, for instance through
    // rounding.
    return 18;
}

std::string Name(StakeType type) {
    switch (type) {
        case StakeType::Min:
            return "Min";
        case StakeType::Max:
            return "Max";
        case StakeType::Leopard:
            return "Leopard";
        default:
            return "None";
    }
}

}  // namespace DiceRules
