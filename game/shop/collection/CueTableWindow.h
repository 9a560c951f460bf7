#pragma once
// The collection window: the cue side and the table side. It opens on the side whose new-item notice
// is pending (the cue side first) and clears that notice; the sides switch without fades. When it
// closes the map's cup counter shows again.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "shop/collection/CueWindow.h"
#include "shop/collection/TableWindow.h"
#include "ui/WindowBase.h"

class CueTableWindow : public WindowBase {
  public:
    static constexpr float kSwitchTime = 0.2f;

    engine::Ref<CueWindow> cueWindow;
    engine::Ref<TableWindow> tableWindow;
    // An object of the map shown again when the window closes (optional).
    engine::Ref<engine::GameObject> cupShow;
    engine::Ref<engine::ui::Button> btnClose;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnBtn_Close();
    void ShowCueSide();
    void ShowTableSide();
};
