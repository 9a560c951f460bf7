#pragma once
// The towns panel's claim offer: the gold waiting in every store; button 0 closes, button 1 claims it
// doubled for an ad. Its argument is the total as an int.
#include <any>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/graphics/Text.h"
#include "ui/PopupWindow.h"

class PWGetReward : public PopupWindow {
  public:
    engine::Ref<engine::ui::Text> _txtTotalStore;

    void Init(std::any arg, std::vector<CallBack> callBacks) override;
};
