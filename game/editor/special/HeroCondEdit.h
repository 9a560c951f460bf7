#pragma once
// The hero-condition composer of the stage editor's tool layer: one pass condition of a hero stage
// picked from dropdowns and inputs, shown as indented JSON for the author to copy into the hero
// condition tables. It saves nothing.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "stages/config/HeroStageCond.h"

namespace engine {
class Transform;
}

class HeroCondEdit : public engine::Behaviour {
  public:
    HeroStageSingleCond data;
    engine::Ref<engine::ui::Dropdown> dropdownCond, dropdownSubCond, dropdownBag;
    engine::Ref<engine::ui::InputField> inputNumber, inputValue, input_json;
    // The tool layer's button that shows and hides the composer.
    engine::Ref<engine::ui::Button> toggleButton;

    // The composer's panel under the canvas, hidden until its toggle button (also made) shows it;
    // it wakes when first shown.
    static HeroCondEdit* Create(engine::Transform* canvas);
    void Toggle();

    // The dropdowns' options, in order: condition types 1..11, sub-types 1..4, and "任意" then the
    // six pockets.
    static const std::vector<std::string>& CondOptions();
    static const std::vector<std::string>& SubCondOptions();
    static const std::vector<std::string>& BagOptions();
    // The condition as indented JSON, enumerations as numbers.
    static std::string ToJsonText(const HeroStageSingleCond& cond);

    void Awake() override;
    void OnDropdownChange_Cond(int index);
    void OnDropdownChange_SubCond(int index);
    void OnDropdownChange_Bag(int index);
    void OnInputChange_Number(std::string text);
    void OnInputChange_Value(std::string text);
    // Which controls the condition uses, the values it cannot have cleared, and the JSON.
    void UpdateOperateUI();
};
