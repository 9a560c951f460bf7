#pragma once
// The window that shows a newly bought-out building: its level-1 icon and a close button.
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "ui/GameWindowBase.h"

class BuildingShowWindow : public GameWindowBase {
  public:
    engine::Ref<engine::ui::Image> img_icon;
    engine::Ref<engine::ui::Text> text_name;
    engine::Ref<engine::ui::Button> btnClose;
    int buildingID = 0;

    static BuildingShowWindow* Create();

    void Awake() override;
    void Open(int buidingID);
    void OnBtn_Close();
};
