#pragma once
// The shared context of the game's recycling scroll views: the selected cell and what a click on a
// cell does.
#include <functional>

struct Context {
    int SelectedIndex = -1;
    std::function<void(int)> OnCellClicked;
};
