#pragma once
// One condition row of the title page ("GameWindow/TitleConditionSlot"): its text, "process/limit",
// a bar, and the done mark in place of the bar once the condition holds.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Text.h"

class TitleConditionCtrl : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> _txtName;
    engine::Ref<engine::ui::Text> _txtProcess;
    engine::Ref<engine::ui::Slider> _slider;
    engine::Ref<engine::GameObject> _complete;

    void Show(const std::string& name, int process, int limit);
};
