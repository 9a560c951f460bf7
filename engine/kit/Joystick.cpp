#include "engine/kit/Joystick.h"

#include "engine/render/RectTransformUtility.h"

namespace engine::kit {

void Joystick::Follow(ui::PointerEventData& eventData) {
    auto* own = dynamic_cast<ui::RectTransform*>(transform());
    Vector2 local;
    if (!own || radius <= 0 ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(own, eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    Vector2 offset = Vector2::ClampMagnitude(local, radius);
    direction_ = offset / radius;
    if (handle) handle->SetAnchoredPosition(offset);
}

void Joystick::OnPointerUp(ui::PointerEventData&) {
    direction_ = Vector2::zero;
    if (handle) handle->SetAnchoredPosition(Vector2::zero);
}

}  // namespace engine::kit
