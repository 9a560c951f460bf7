#pragma once
// The explanation of ring-target stages ("GameWindow/RingInfoWindow"), shown the first time one is
// played. Its one button closes it.
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "ui/GameWindowBase.h"

class RingInfoWindow : public GameWindowBase {
  public:
    engine::Ref<engine::ui::Button> btn_close;

    // A new window through the window manager, opened; null when it cannot be made.
    static RingInfoWindow* OpenNew();

    void Awake() override;
    void OnBtn_Close();
};
