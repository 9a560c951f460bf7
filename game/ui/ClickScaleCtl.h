#pragma once
// Touch feedback of a button: pressed, it shrinks to `scale` of its size; released or disabled, it
// returns to the scale it had when it woke.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/events/EventInterfaces.h"

class ClickScaleCtl : public engine::Behaviour,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler {
  public:
    engine::Ref<engine::ui::RectTransform> target;
    float scale = 0.9f;
    engine::Vector3 oldScale = engine::Vector3::one;
    engine::Ref<engine::ui::Selectable> selectable;

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
};
