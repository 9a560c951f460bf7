#pragma once
// Every hook and link through which a lower floor of the game reaches a higher one, with whether its
// owner has installed it. A hook added anywhere in the game gets a line in GameWiring, and the
// composed-game test checks after start-up that none is left at its default.
#include <string>
#include <vector>

struct WiringPoint {
    std::string name;
    bool installed = false;
};

std::vector<WiringPoint> GameWiring();
