#pragma once
// An on-screen joystick: a UI element whose handle follows the pointer that pressed it, within
// `radius` of its centre. Direction() is the handle's offset as a vector of length up to 1 (the
// axis), zero when released.
//
// A press on the element starts a move (onMoveStart), every change of the axis while it is held is
// reported (onMove, with the axis, also for the press itself), and the release ends it (onMoveEnd;
// the axis goes back to zero without an onMove). Only the pointer that pressed is followed.
//
// While `responds` is off the joystick ignores presses, and a press in progress ends silently (the
// handle goes back, no onMoveEnd): a locked control.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/events/EventInterfaces.h"

namespace engine::kit {

class Joystick : public Behaviour,
                 public ui::IPointerDownHandler,
                 public ui::IDragHandler,
                 public ui::IPointerUpHandler {
  public:
    Ref<ui::RectTransform> handle;
    float radius = 100;

    ui::UIEvent<> onMoveStart;
    ui::UIEvent<Vector2> onMove;
    ui::UIEvent<> onMoveEnd;

    Vector2 Direction() const { return direction_; }
    bool isPressed() const { return pressed_; }
    bool responds() const { return responds_; }
    void SetResponds(bool responds);

    void OnPointerDown(ui::PointerEventData& eventData) override;
    void OnDrag(ui::PointerEventData& eventData) override;
    void OnPointerUp(ui::PointerEventData& eventData) override;
    void OnDisable() override { Reset(); }

  private:
    void Follow(ui::PointerEventData& eventData);
    void Reset();

    Vector2 direction_;
    bool pressed_ = false;
    bool responds_ = true;
    int pointerId_ = 0;
};

}  // namespace engine::kit
