/*
 * Release restores the position remembered in Awake instead of adding the height back, so repeated
 * presses can't build up an offset.
 */
#include "ui/anim/ClickDownCtl.h"

void ClickDownCtl::Awake() {
    rect = dynamic_cast<engine::ui::RectTransform*>(transform());
    if (rect) oldPos = rect->anchoredPosition();
}

void ClickDownCtl::OnPointerDown(engine::ui::PointerEventData&) {
    if (!rect) return;
    engine::Vector2 position = rect->anchoredPosition();
    position.y -= height;
    rect->SetAnchoredPosition(position);
}

void ClickDownCtl::OnPointerUp(engine::ui::PointerEventData&) {
    if (rect) rect->SetAnchoredPosition(oldPos);
}
