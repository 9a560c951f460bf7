/*
 * Turns a value from 0 to 1 and a size into the anchors of a handle, and turns drags and presses
 * back into a value. Changes of the value go through Set, which clamps it and then redraws and
 * notifies only if the result of value() differs. Dragging is computed in the space of the
 * handle's parent, less the grab offset stored by OnBeginDrag, which therefore has to run before
 * OnDrag.
 */
#include "engine/ui/controls/Scrollbar.h"

#include <cmath>

#include "engine/render/RectTransformUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

int Scrollbar::axis() const {
    return (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
}

bool Scrollbar::reverseValue() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Scrollbar::value() const {
    float v = value_;
    // With 5 steps, 0.3 becomes Round(1.2) / 4 = 0.25. value_ itself keeps the unrounded number.
    if (numberOfSteps_ > 1)
        v = Mathf::Round(v * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
    return v;
}

void Scrollbar::SetValue(float value) {
    Set(value, true);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Scrollbar::Set(float input, bool sendCallback) {
    float before = value();
    value_ = Mathf::Clamp01(input);
    // Compares the stepped values, so a small drag within one step neither redraws nor notifies.
    if (before == value()) return;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(value());
}

void Scrollbar::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Scrollbar::SetSize(float size) {
    size_ = Mathf::Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    numberOfSteps_ = steps < 0 ? 0 : steps;
    Set(value_, true);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    int a = axis();
    Vector2 aMin = Vector2::zero;
    Vector2 aMax = Vector2::one;
    // The handle travels only over the part it does not cover. With size 0.2 and value 0.25 the
    // movement is 0.2, giving anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed. The other axis
    // spans the whole parent.
    float movement = Mathf::Clamp01(value()) * (1 - size_);
    if (reverseValue()) {
        aMin[a] = 1 - movement - size_;
        aMax[a] = 1 - movement;
    } else {
        aMin[a] = movement;
        aMax[a] = movement + size_;
    }
    handle->SetAnchorsAndSize(aMin, aMax, handle->pivot(), handle->sizeDelta(), handle->anchoredPosition());
}

bool Scrollbar::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == InputButton::Left;
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* handle = handleRect.Get();
    RectTransform* container = handle ? handle->parentRect() : nullptr;
    if (!container) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(container, eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    int a = axis();
    Vector2 handleCenterRelative = local - offset_ - container->rect().position();
    Vector2 handleSize = container->rect().size() * size_;
    Vector2 corner = handleCenterRelative - handleSize * 0.5f;
    // On a track of 200 with size 0.2 the free travel is 160; a handle centre at 100 puts its
    // lower edge at 80, which gives 0.5.
    float remaining = container->rect().size()[a] * (1 - size_);
    // A handle that fills the track has nowhere to go, and the division below would fail.
    if (remaining <= 0) {
        SetValue(0);
        return;
    }
    float v = corner[a] / remaining;
    SetValue(reverseValue() ? 1 - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    RectTransform* handle = handleRect.Get();
    // A press on the handle itself leaves the value alone, ready for a drag.
    if (!handle || RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position,
                                                                      eventData.pressEventCamera()))
        return;
    // A press beside the handle moves one page towards it.
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    float toPress = local[axis()] - handle->rect().center()[axis()];
    // In a reversed bar the value grows the other way: a press left of a RightToLeft handle has a
    // negative toPress and still counts as forward.
    bool forward = (toPress > 0) != reverseValue();
    SetValue(value() + (forward ? size_ : -size_));
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData) || !handleRect) return;
    // Remembers where the handle was grabbed, so that its centre does not jump to the pointer. The
    // press position is used because the pointer may have moved since. A press outside the handle
    // leaves 0, and the handle then centres on the pointer.
    offset_ = Vector2::zero;
    Vector2 local;
    if (RectTransformUtility::RectangleContainsScreenPoint(handleRect.Get(), eventData.pressPosition,
                                                           eventData.pressEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handleRect.Get(), eventData.pressPosition,
                                                                 eventData.pressEventCamera(), local))
        offset_ = local - handleRect->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace engine::ui
