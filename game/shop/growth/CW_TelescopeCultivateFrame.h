#pragma once
// The telescope's growth frame: its level ("Lv.Max" from 20), the price of the next level, and two
// bars: the levels reached and, lit, the next one.
#include <any>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class CW_TelescopeCultivateFrame : public engine::Behaviour {
  public:
    static constexpr int kTopLevel = 20;
    static constexpr float kStep = 29;
    static constexpr float kBarHeight = 40;

    engine::Ref<engine::ui::Text> text_TelescopeLv;
    engine::Ref<engine::ui::Text> text_needGold_Telescope;
    engine::Ref<engine::ui::RectTransform> rect_Cur_Telescope;
    engine::Ref<engine::ui::RectTransform> rect_Light_Telescope;
    engine::Ref<engine::ui::Image> img_light_Telescope;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> levelUpEffect;
    engine::Ref<engine::ui::Button> btnLvUp;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    void OnBtn_UpTelescopeLv();

  private:
    void OnChanged(const std::any&) { Refresh(); }
};
