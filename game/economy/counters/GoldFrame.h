#pragma once
// The gold counter inside windows: the gold in the game's gold format, rolled over half a second to
// each new value while enabled. Its add button shows the ad-for-gold window.
#include <any>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "ui/UIComponentBase.h"

class GoldFrame : public UIComponentBase {
  public:
    static constexpr float kRollTime = 0.5f;

    engine::Ref<engine::ui::Text> text_value;
    engine::Ref<engine::Transform> trans_coin;
    engine::Ref<engine::ui::Button> btn_add;

    // The value last shown as final.
    int64_t Gold() const { return gold_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateUI();
    void OnBtn_Add();

  private:
    void OnAddGold(const std::any&) { UpdateUI(); }

    int64_t gold_ = 0;
};
