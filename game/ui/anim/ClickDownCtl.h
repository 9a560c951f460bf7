#pragma once
// Touch feedback of a button: pressed, it sinks by `height`; released, it returns to where it woke.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventInterfaces.h"

class ClickDownCtl : public engine::Behaviour,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler {
  public:
    float height = 10;
    engine::Ref<engine::ui::RectTransform> rect;
    engine::Vector2 oldPos;

    void Awake() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
};
