#pragma once
// One icon of the wizard's row: tapping it turns its toggle on; the toggle joins the toggle group
// of the item's parent, so at most one item of the row is on.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/res/Sprite.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"

class AvatarItemCtrl : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Button> iconButton;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Toggle> toggle;
    // The item's position in the row.
    int Index = 0;

    engine::Event<int> onSelect;
    engine::Event<int> onUnSelect;

    void Awake() override;

    void SwitchOn();
    bool IsToggleOn() const { return toggle && toggle->isOn(); }
    void SetIcon(std::shared_ptr<engine::Sprite> sprite);

  private:
    void OnIconClick() { SwitchOn(); }
    void OnToggle(bool on);
};
