#pragma once
// An on-screen joystick: a UI element whose handle follows a drag within `radius` of its centre;
// Direction() is the handle's offset as a vector of length up to 1, zero when released.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventInterfaces.h"

namespace engine::kit {

class Joystick : public Behaviour,
                 public ui::IPointerDownHandler,
                 public ui::IDragHandler,
                 public ui::IPointerUpHandler {
  public:
    Ref<ui::RectTransform> handle;
    float radius = 100;

    Vector2 Direction() const { return direction_; }

    void OnPointerDown(ui::PointerEventData& eventData) override { Follow(eventData); }
    void OnDrag(ui::PointerEventData& eventData) override { Follow(eventData); }
    void OnPointerUp(ui::PointerEventData& eventData) override;

  private:
    void Follow(ui::PointerEventData& eventData);
    Vector2 direction_;
};

}  // namespace engine::kit
