#pragma once
// Mirrors a match-screen element to the other side of the screen for left-handed play: with the
// saved control side Left its anchored x is negated, with Right it returns to where it woke. It
// places itself when it wakes and, while enabled, whenever the control side is switched.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/ui/RectTransform.h"

class UIOperateSwitch : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::RectTransform> rect;
    engine::Vector2 oldPos;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Place();

  private:
    void OnSwitch(const std::any&) { Place(); }
};
