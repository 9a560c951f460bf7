#pragma once
// What the node map screen runs of the features above the map. Each link is empty until its owner
// installs it when the game is composed.
#include <functional>

struct MapScreenLinks {
    // Runs when the screen wakes, after its texts: the towns register their unlock mediators and load
    // their block tables.
    static inline std::function<void()> townsWake;

    static void TownsWake() {
        if (townsWake) townsWake();
    }
};
