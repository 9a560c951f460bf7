/*
 * Shows a face by switching nine pip objects on or off from a table row indexed by the value.
 */
#include "rewards/dice/DiceFace.h"

#include <array>

void DiceFace::SetFace(int value) {
    // The pip places of each face on a 3 x 3 grid.
    static const std::array<std::array<bool, 9>, 7> kFaces = {{
        {},
        {{0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {{1, 0, 0, 0, 0, 0, 0, 0, 1}},
        {{1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {{1, 0, 1, 0, 0, 0, 1, 0, 1}},
        {{1, 0, 1, 0, 1, 0, 1, 0, 1}},
        {{1, 0, 1, 1, 0, 1, 1, 0, 1}},
    }};
    face = value;
    // A value outside 1 to 6 picks row 0, all off, though face still keeps it.
    const auto& shown = kFaces[value >= 1 && value <= 6 ? static_cast<size_t>(value) : 0];
    for (size_t i = 0; i < pips.size() && i < 9; ++i)
        if (pips[i]) pips[i]->SetActive(shown[i]);
}
