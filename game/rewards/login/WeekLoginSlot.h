#pragma once
// One day of the weekly login window: the day (or "Available"), the reward's name and count, and a
// mask once taken. The weekly slot has no day-7 extra.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

class WeekLoginSlot : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> _txtDay;
    engine::Ref<engine::ui::Text> _txtName;
    engine::Ref<engine::ui::Text> _txtCount;
    engine::Ref<engine::GameObject> go_receiveMask;
    engine::Ref<engine::ui::Button> button;
    int day = 0;

    void Awake() override;
    void Init(int slotDay);
    void UpdateUI();
    void OnBtn();
};
