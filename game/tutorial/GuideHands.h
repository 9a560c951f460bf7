#pragma once
// The pointing hands and click hints placed in guide templates, and the guide's own fixed-power
// slider.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "table/cue/PowerSlotCtl.h"

class GuideBase;
class GuideStepBase;

// Moves from starPos to endPos in 1.5 s, again and again, while enabled.
class GuideHandMove : public engine::Behaviour {
  public:
    static constexpr float kMoveTime = 1.5f;
    engine::Vector2 starPos;
    engine::Vector2 endPos;
    engine::Ref<engine::ui::RectTransform> rect;

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::TweenPtr tween_;
};

// Starts over a world object and moves to endPos in 2 s, again and again.
class GuideHandFollowMove : public engine::Behaviour {
  public:
    static constexpr float kMoveTime = 2;
    engine::Ref<engine::ui::RectTransform> rect;
    engine::Ref<engine::GameObject> target;
    engine::Vector2 endPos;

    void Play();
    void OnDisable() override;

  private:
    engine::TweenPtr tween_;
};

// A click hint while at most two cities are unlocked, gone after 2.1 s or when disabled.
class GuideHandStartTip : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> go;
    void OnEnable() override;
    void OnDisable() override;
};

// A click hint while the next stage is at most 3.
class GuideHandTipController : public engine::Behaviour {
  public:
    void OnEnable() override { Event_SetNormalStageProgress(); }
    void Event_SetNormalStageProgress();
};

// "Prefabs/UIeffect/Click_C" under parent: scale 4, moved by (50, -50), gone after 2.1 s.
engine::GameObject* CreateClickHint(engine::Transform* parent);

// A guide's power slider: it cannot go above fixedPower, and a release strikes with fixedPower,
// advances the guide and hides guideStepBase; a release at 0 strikes nothing.
class GuidePowerSlotCtl : public PowerSlotCtl {
  public:
    static constexpr float kArrowX = 115;
    static constexpr float kArrowTravel = -585;

    float fixedPower = 100;
    engine::Ref<GuideBase> guideBase;
    engine::Ref<GuideStepBase> guideStepBase;
    engine::Ref<engine::ui::RectTransform> arrow;
    engine::Ref<engine::ui::Text> uiText;

    void OnEnable() override;
    void OnSliderChange(float value) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
};
