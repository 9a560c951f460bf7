/*
 * Keeps one number within a range, shows it through anchors and turns pointer positions back into
 * it. A press or drag passes MayDrag and reaches UpdateDrag, which makes a 0..1 fraction of the
 * screen point; SetNormalizedValue and SetValue carry it to Set, where it is clamped, stored,
 * drawn and announced. The range setters go through the same Set. A press decides offset_, and the
 * drags after it subtract it.
 */
#include "engine/ui/controls/Slider.h"

#include <cmath>

#include "engine/render/RectTransformUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

int Slider::axis() const {
    return (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
}

bool Slider::reverseValue() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

// Clamps first and rounds second: with whole numbers in 0..10, 12.3 becomes 10 and 3.7 becomes 4.
float Slider::ClampValue(float value) const {
    float v = Mathf::Clamp(value, minValue_, maxValue_);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

float Slider::value() const {
    return wholeNumbers_ ? Mathf::Round(value_) : value_;
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float input, bool sendCallback) {
    float newValue = ClampValue(input);
    // An unchanged value ends here, with no redraw and no callback.
    if (value_ == newValue) return;
    value_ = newValue;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(newValue);
}

float Slider::normalizedValue() const {
    // An empty range has no fraction to compute, so it counts as 0.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, value));
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    // Set returns early when the value still fits, yet its fraction has moved: 5 is half of 0..10
    // but a quarter of 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int a = axis();
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 aMin = Vector2::zero;
        Vector2 aMax = Vector2::one;
        if (reverseValue()) {
            // At n = 0.3 a reversed fill spans 0.7 to 1, a normal one 0 to 0.3.
            aMin[a] = 1 - n;
        } else {
            aMax[a] = n;
        }
        fill->SetAnchorsAndSize(aMin, aMax, fill->pivot(), fill->sizeDelta(), fill->anchoredPosition());
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 aMin = Vector2::zero;
        Vector2 aMax = Vector2::one;
        // Equal anchors on the slider's axis make the handle a point there, so it moves without
        // stretching.
        aMin[a] = aMax[a] = reverseValue() ? 1 - n : n;
        handle->SetAnchorsAndSize(aMin, aMax, handle->pivot(), handle->sizeDelta(),
                                  handle->anchoredPosition());
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData, Camera* camera) {
    RectTransform* clickRect = handleRect ? handleRect->parentRect() : nullptr;
    if (!clickRect && fillRect) clickRect = fillRect->parentRect();
    int a = axis();
    // Guards the division below; the negated test also turns away NaN.
    if (!clickRect || !(clickRect->rect().size()[a] > 0)) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData.position, camera,
                                                                  local))
        return;
    local -= clickRect->rect().position();
    // On a 200 wide rectangle, a pointer 60 in with an offset of 10 gives 0.25, or 0.75 when
    // reversed.
    float v = Mathf::Clamp01((local - offset_)[a] / clickRect->rect().size()[a]);
    SetNormalizedValue(reverseValue() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    offset_ = Vector2::zero;
    Camera* camera = eventData.pressEventCamera();
    if (handleRect &&
        RectTransformUtility::RectangleContainsScreenPoint(handleRect.Get(), eventData.position, camera)) {
        // Pressing the handle leaves the value alone and remembers the grip, so the first drag
        // doesn't make the handle jump.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handleRect.Get(), eventData.position,
                                                                     camera, local))
            offset_ = local;
    } else {
        UpdateDrag(eventData, camera);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData, eventData.pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);
    // Needed even when Set finds nothing to clamp, because it then draws nothing.
    UpdateVisuals();
}

}  // namespace engine::ui
