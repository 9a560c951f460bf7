#pragma once
// What the match panel asks of the shop above it: the quick shop on one of its pages (0 regret
// balls, 1 cue-ball telescopes, 2 telescopes). The game's composition installs it; left empty, the
// panel logs what it would open.
#include <functional>

struct HudLinks {
    static constexpr int kCueBallTelescopePage = 1;

    static inline std::function<void(int page)> showQuickShop;
};
