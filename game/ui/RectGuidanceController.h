#pragma once
// The tutorial highlight (UIMgr.hightLightController): a full-screen mask that darkens everything but
// a rectangular hole over one UI element. The hole starts at least as large as the screen seen from
// the element and closes onto it; while a target is set, GuidanceEventPenetrate on the same image
// lets only clicks inside the hole through.
//
// The look is driven by three values in canvas units, "_Center" (the hole's centre) and "_SliderX" /
// "_SliderY" (its half sizes); the four dark bands round the hole are drawn from them.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/math/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "ui/ShellLinks.h"

// The mask's click filter: with a target, a click is caught exactly when it falls outside the target.
class GuidanceEventPenetrate : public engine::Behaviour, public engine::ui::ICanvasRaycastFilter {
  public:
    engine::Ref<engine::ui::RectTransform> mTagrget;

    void SetTarget(engine::ui::RectTransform* target) { mTagrget = target; }
    bool IsRaycastLocationValid(const engine::Vector2& screenPoint, engine::Camera* eventCamera) override;
};

class RectGuidanceController : public engine::Behaviour, public IHighlightController {
  public:
    static constexpr float kDefaultShrinkTime = 1.5f;

    engine::Ref<engine::ui::RectTransform> Target;
    float _targetOffsetX = 0;
    float _targetOffsetY = 0;
    float _currentOffsetX = 0;
    float _currentOffsetY = 0;
    float _shrinkTime = kDefaultShrinkTime;
    float _shrinkVelocityX = 0;
    float _shrinkVelocityY = 0;
    bool isPauseGame = false;
    engine::Ref<GuidanceEventPenetrate> _eventPenetrate;
    engine::Ref<engine::ui::Canvas> canvas;
    // The four dark bands: above, below, left and right of the hole.
    std::array<engine::Ref<engine::ui::Image>, 4> bands;

    void Start() override;
    void Update() override;

    void SetTarget(engine::ui::RectTransform* target, bool pause, float time) override;
    void ClearTaget() override;
    // The canvas-local 2D point of a world position.
    static engine::Vector2 WorldToCanvasPos(const engine::ui::Canvas* canvas, const engine::Vector3& world);

    // The mask's three drawing values.
    engine::Vector4 Center() const { return center_; }
    float SliderX() const { return sliderX_; }
    float SliderY() const { return sliderY_; }

    // A stretched mask under parent, with its filter and bands, for the UI shell.
    static RectGuidanceController* Create(engine::Transform* parent);

  private:
    void SetHole(const engine::Vector4& center, float x, float y);
    void SetSliders(float x, float y);
    void LayOutBands();
    engine::Vector2 ScreenSize() const;
    engine::Routine Shrink();

    engine::Vector4 center_;
    float sliderX_ = 0;
    float sliderY_ = 0;
    engine::Coroutine shrink_;
    bool started_ = false;
};
