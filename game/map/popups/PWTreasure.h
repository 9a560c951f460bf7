#pragma once
// The popup of a treasure or boss node ("Maps/PWTreasureWindow", "Maps/PWBossWindow"): one done mark
// per star won; a stage with all three stars cannot be played again, so its start button hides.
// Buttons: 0 start, 1 close. A banner shows while it is open.
#include <any>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "ui/PopupWindow.h"

class PWTreasure : public PopupWindow {
  public:
    std::vector<engine::Ref<engine::GameObject>> _goDoneFlags;
    std::vector<engine::Ref<engine::ui::Image>> _imageBoxBase;
    engine::Ref<engine::ui::Button> start_btn;

    void OnEnable() override;
    void OnDestroy() override;
    // The argument is a TreasureInfo.
    void Init(std::any arg, std::vector<CallBack> callBacks) override;
};
