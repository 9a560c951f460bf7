#pragma once
// The kinds of daily treasure chest; they cross into the scripts as their numbers.
#include <cstdint>

enum class TreasureChestMode : int32_t {
    LevelA = 1,
    LevelB = 2,
    LevelC = 3,
    LevelD = 4,
    LevelE = 5,
    LevelF = 6,
};
