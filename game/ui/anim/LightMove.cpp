/*
 * Update alternates between waiting and a tween: isMove stops the timer while the tween runs, and
 * its completion resets the position and restarts the wait.
 */
#include "ui/anim/LightMove.h"

#include "engine/core/Time.h"
#include "engine/tween/UiTweens.h"

void LightMove::Awake() {
    if (!rect) rect = dynamic_cast<engine::ui::RectTransform*>(transform());
}

void LightMove::Update() {
    if (isMove || !rect) return;
    time += engine::Time::deltaTime();
    if (time < interval) return;
    time = 0;
    isMove = true;
    // The tween may outlive this component, so the callback checks a Ref instead of using this.
    engine::Ref<LightMove> self(this);
    engine::TweenAnchorPosX(rect.Get(), end_x, 1 / speed)->SetEase(engine::Ease::Linear)->OnComplete([self] {
        if (!self || !self->rect) return;
        engine::Vector2 position = self->rect->anchoredPosition();
        position.x = self->start_x;
        self->rect->SetAnchoredPosition(position);
        self->isMove = false;
    });
}
