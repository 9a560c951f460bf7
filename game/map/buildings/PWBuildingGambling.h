#pragma once
// The gamble popup of a challenge building: the gold the next dice gamble costs, and three buttons
// in this order: close, gamble, buy out for diamonds.
#include <any>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/graphics/Text.h"
#include "ui/PopupWindow.h"

class PWBuildingGambling : public PopupWindow {
  public:
    engine::Ref<engine::ui::Text> _needGold;

    // args is the BuildingNode; the price shown is the one the gamble charges.
    void Init(std::any args, std::vector<CallBack> callBacks) override;
};
