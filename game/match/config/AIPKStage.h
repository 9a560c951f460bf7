#pragma once
// The player's ball group in a duel; the AI plays the other group.
enum class AIPKStage {
    // The table is open.
    None = 0,
    // Solids 1 to 7.
    PlayerSelectPure = 1,
    // Stripes 9 to 15.
    PlayerSelectFlower = 2,
};
