#pragma once
// The shop's player panel: level, title picture and experience. The title picture follows every
// claimed title (TitleUpdate) for the panel's whole life.
#include <any>

#include "engine/core/Object.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class ShopPlayerCtr : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> _txtLevel;
    engine::Ref<engine::ui::Image> _imgTitle;
    engine::Ref<engine::ui::Text> _txtExp;
    engine::Ref<engine::ui::Slider> _expSlider;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void ShowTitle();
    void OnTitleUpdate(const std::any&);
};
