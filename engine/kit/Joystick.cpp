/*
 * Turns pointer events into a clamped offset from the element's centre. A press claims one pointer
 * id, Follow moves the handle and reports a changed axis, and Reset clears the press without
 * raising an event, leaving that to its callers.
 */
#include "engine/kit/Joystick.h"

#include "engine/render/RectTransformUtility.h"

namespace engine::kit {

void Joystick::SetResponds(bool responds) {
    responds_ = responds;
    if (!responds_) Reset();
}

void Joystick::OnPointerDown(ui::PointerEventData& eventData) {
    if (!responds_ || pressed_) return;
    pressed_ = true;
    pointerId_ = eventData.pointerId;
    onMoveStart.Invoke();
    // A handler of the start may have locked the joystick.
    if (pressed_) Follow(eventData);
}

void Joystick::OnDrag(ui::PointerEventData& eventData) {
    if (pressed_ && eventData.pointerId == pointerId_) Follow(eventData);
}

void Joystick::OnPointerUp(ui::PointerEventData& eventData) {
    if (!pressed_ || eventData.pointerId != pointerId_) return;
    // Reset comes first, so handlers of the end already see a released joystick with a zero axis.
    Reset();
    onMoveEnd.Invoke();
}

void Joystick::Follow(ui::PointerEventData& eventData) {
    auto* own = dynamic_cast<ui::RectTransform*>(transform());
    Vector2 local;
    if (!own || radius <= 0 ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(own, eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    // From the element's centre, wherever its pivot is.
    const Vector2 offset = Vector2::ClampMagnitude(local - own->rect().center(), radius);
    // With radius 100, a pointer 200 to the right is clamped to (100, 0) and gives the axis (1,
    // 0). The check above keeps the divisor positive.
    const Vector2 axis = offset / radius;
    if (handle) handle->SetAnchoredPosition(offset);
    if (axis == direction_) return;
    direction_ = axis;
    onMove.Invoke(direction_);
}

void Joystick::Reset() {
    pressed_ = false;
    direction_ = Vector2::zero;
    if (handle) handle->SetAnchoredPosition(Vector2::zero);
}

}  // namespace engine::kit
