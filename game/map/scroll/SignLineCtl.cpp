/*
 * Animates four line images as a frame: one pass slides them to anchored offset zero while fading
 * them in, the other slides them outward while fading them out and then reports back. The helpers
 * start linear tweens, so the move and the fade of a line run side by side over the same time.
 * Either pass does nothing unless all four lines are assigned.
 */
#include "map/scroll/SignLineCtl.h"

#include "engine/tween/UiTweens.h"

namespace {

engine::TweenerPtr MoveX(engine::ui::Image* line, float x, float time) {
    return engine::TweenAnchorPosX(line->rectTransform(), x, time)->SetEase(engine::Ease::Linear);
}

engine::TweenerPtr MoveY(engine::ui::Image* line, float y, float time) {
    return engine::TweenAnchorPosY(line->rectTransform(), y, time)->SetEase(engine::Ease::Linear);
}

engine::TweenerPtr Fade(engine::ui::Image* line, float alpha, float time) {
    return engine::TweenFade(line, alpha, time)->SetEase(engine::Ease::Linear);
}

}  // namespace

void SignLineCtl::Show(float time) {
    if (!line_left || !line_top || !line_right || !line_down) return;
    MoveY(line_top.Get(), 0, time);
    MoveY(line_down.Get(), 0, time);
    MoveX(line_left.Get(), 0, time);
    MoveX(line_right.Get(), 0, time);
    for (engine::ui::Image* line : {line_left.Get(), line_top.Get(), line_right.Get(), line_down.Get()})
        Fade(line, 1, time);
}

void SignLineCtl::Hide(std::function<void()> eventCall, float time) {
    if (!line_left || !line_top || !line_right || !line_down) return;
    MoveY(line_top.Get(), kOpenDistance, time);
    MoveY(line_down.Get(), -kOpenDistance, time);
    MoveX(line_left.Get(), -kOpenDistance, time);
    MoveX(line_right.Get(), kOpenDistance, time);
    for (engine::ui::Image* line : {line_left.Get(), line_top.Get(), line_right.Get()})
        Fade(line, 0, time);
    // The bottom line stays out of the loop so that the callback hangs on one tween and runs once
    // per pass, not four times.
    Fade(line_down.Get(), 0, time)->OnComplete([eventCall] {
        if (eventCall) eventCall();
    });
}
