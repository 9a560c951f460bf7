#pragma once
// Looping motions of UI elements: a drifting cloud that re-enters on the other side, a fade that
// pulses for ever, and a bob up and down (or sideways).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

class UIAm_Cloud : public engine::Behaviour {
  public:
    float speed_x = 0;
    engine::Ref<engine::ui::RectTransform> rect;
    float max_x = 0;
    float min_x = 0;

    void Awake() override;
    void Update() override;
};

class UIAm_Fade : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::CanvasGroup> cg;
    engine::TweenerPtr tw;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

class UIAm_Jump : public engine::Behaviour {
  public:
    // Every bob carries this id, so disabling one element stops them all.
    static constexpr const char* kTweenId = "jump";

    engine::Ref<engine::ui::RectTransform> rect;
    engine::Vector2 oldPos;
    bool xAxis = false;
    float intensity = 30;
    float time = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
