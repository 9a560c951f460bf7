/*
 * Shrinks the target on press and puts back the scale stored in Awake on release or disable.
 */
#include "ui/ClickScaleCtl.h"

#include "engine/core/GameObject.h"

void ClickScaleCtl::Awake() {
    // Only what was left unset is filled in, so the target may be another object.
    if (!target) target = dynamic_cast<engine::ui::RectTransform*>(transform());
    if (!selectable) selectable = GetComponent<engine::ui::Selectable>();
    if (target) oldScale = target->localScale();
}

void ClickScaleCtl::OnDisable() {
    // Keeps a button disabled while pressed from coming back shrunken.
    if (target) target->SetLocalScale(oldScale);
}

void ClickScaleCtl::OnPointerDown(engine::ui::PointerEventData&) {
    if (!target || (selectable && !selectable->IsInteractable())) return;
    target->SetLocalScale(target->localScale() * scale);
}

void ClickScaleCtl::OnPointerUp(engine::ui::PointerEventData&) {
    if (target) target->SetLocalScale(oldScale);
}
