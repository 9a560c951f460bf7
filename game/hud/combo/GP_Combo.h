#pragma once
// The combo frame of the match panel: the current run of pots in digit images. The first pot of a
// run pulses it at once; higher combos reach it with the flying combo number, which calls
// UpdateComboUI when it lands. A miss shows "0" (the digits keep the last run), a potted cue ball
// clears both.
#include <any>

#include "engine/core/Object.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "ui/UIComponentBase.h"

class ImgText;

class GP_Combo : public UIComponentBase {
  public:
    static constexpr float kPulseTime = 0.2f;
    static constexpr float kPulseScale = 1.5f;
    static constexpr float kSettleTime = 1.2f;

    engine::Ref<engine::ui::Image> img_combo;
    // Holds the number.
    engine::Ref<engine::ui::Text> text_combo;
    engine::Ref<ImgText> imgText;
    engine::Ref<engine::ui::Graphic> comboBG;
    engine::TweenerPtr tw;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateUI();
    void ClearUI();
    // The pulse, then UpdateUI.
    void UpdateComboUI();

  private:
    void ShowDigits();
    void OnCombo(const std::any& payload);
    void OnRefresh(const std::any&) { UpdateUI(); }
    void OnClear(const std::any&) { ClearUI(); }
};
