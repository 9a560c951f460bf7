#pragma once
// The diamond counter inside windows, shown again on every change while enabled. Its add button
// offers a rewarded ad for 100 to 499 diamonds.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

class DiamondsFrame : public engine::Behaviour {
  public:
    // The ad's grant: a whole number of diamonds drawn from [kAdMin, kAdEnd).
    static constexpr int kAdMin = 100;
    static constexpr int kAdEnd = 500;

    engine::Ref<engine::ui::Text> text_value;
    engine::Ref<engine::ui::Button> btn_add;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnBtn_Add();

  private:
    void Show();
    void OnAddDiamonds(const std::any&) { Show(); }
};
