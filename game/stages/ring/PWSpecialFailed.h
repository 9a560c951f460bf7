#pragma once
// The failure popup of a lucky-ring stage ("Maps/RingModeFailedWindow"): button 0 gives up, button 1
// watches an ad to play the stage again.
#include <any>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/graphics/Text.h"
#include "ui/PopupWindow.h"

class PWSpecialFailed : public PopupWindow {
  public:
    engine::Ref<engine::ui::Text> restart_text;
    engine::Ref<engine::ui::Text> quit_text;

    void Init(std::any arg, std::vector<CallBack> callBacks) override;
};
