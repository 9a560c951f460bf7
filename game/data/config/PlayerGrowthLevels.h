#pragma once
// The growth levels of the saved player record as the configuration singletons read them (guide-line
// length, aid limits). The player state store installs the reader that gives its record's levels;
// until one is installed every level reads 0. Tests install their own and start afresh through
// SingletonBaseRegistry::ResetAll.
#include <functional>

struct PlayerGrowthLevels {
    int Lv_Telescope = 0;
    int Lv_RegretBall = 0;
    int Lv_FreeBall = 0;

    using Reader = std::function<PlayerGrowthLevels()>;
    static void SetReader(Reader reader);
    static bool HasReader();
    static PlayerGrowthLevels Current();
};
