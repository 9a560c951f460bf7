#pragma once
// A reward mark on the combo gold bar: the gold of reaching a combo (double at the last mark), a
// coin that flies to the panel's gold point when the mark is paid, and a check once reached. The
// bar places no marks today; a stage layout may.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Text.h"

class ComboRewardSlot : public engine::Behaviour {
  public:
    static constexpr float kCoinLift = 0.2f;
    static constexpr float kStepTime = 1.0f;

    engine::Ref<engine::GameObject> cup;
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::GameObject> go_coin_ui;
    engine::Ref<engine::GameObject> go_coin_3d;
    engine::Ref<engine::GameObject> go_cup;
    engine::Ref<engine::GameObject> go_receive;
    engine::Ref<engine::ui::Text> text_value;
    engine::Ref<engine::ui::Graphic> mesh_coin_ui;
    engine::Ref<engine::Animator> animator;
    int Combo = 0;
    int Gold = 0;
    float time = 0;
    float interval = 4.5f;
    bool isLast = false;

    void Update() override;

    void Init(int combo, int maxCombo, bool isLast);
    void UpdateUI();
    void Show();
    void Hide();
    void PlayRewardAnimation();

  private:
    engine::Routine Reward();

    engine::Coroutine reward;
};
