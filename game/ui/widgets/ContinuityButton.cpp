/*
 * Counts the time a pointer is held down and invokes the button's own onClick at each full
 * interval.
 */
#include "ui/widgets/ContinuityButton.h"

#include "engine/core/Time.h"

void ContinuityButton::Update() {
    if (!isDown || !btn || !btn->IsInteractable()) return;
    time += engine::Time::deltaTime();
    if (time < interval) return;
    time = 0;
    btn->onClick.Invoke();
}

// A button disabled while held may get no pointer up; without this the repeats would resume on
// enabling.
void ContinuityButton::OnDisable() {
    isDown = false;
    time = 0;
}

void ContinuityButton::OnPointerDown(engine::ui::PointerEventData&) {
    time = 0;
    isDown = true;
}

void ContinuityButton::OnPointerUp(engine::ui::PointerEventData&) {
    isDown = false;
}
