/*
 * Start hands each motion to an endless tween, so no per-frame code is needed here and later
 * changes to the fields have no effect.
 */
#include "ui/anim/LoopingMotions.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"

namespace {

constexpr float kArrowRise = 20;
constexpr float kArrowTime = 0.5f;
constexpr float kRippleScale = 2;
constexpr float kRippleTime = 2;

}  // namespace

void ArrowAnimation::Start() {
    // The target is relative to the resting place: from y 100 it swings between 100 and 120, half
    // a second each way.
    if (rect_arrow)
        engine::TweenAnchorPosY(rect_arrow.Get(), rect_arrow->anchoredPosition().y + kArrowRise, kArrowTime)
            ->SetLoops(-1, engine::LoopType::Yoyo);
    if (img_bottom) {
        // Scale and fade share one duration and both restart, so each ripple begins small and
        // visible again.
        engine::TweenScale(img_bottom->transform(), kRippleScale, kRippleTime)
            ->SetLoops(-1, engine::LoopType::Restart);
        engine::TweenFade(img_bottom.Get(), 0, kRippleTime)->SetLoops(-1, engine::LoopType::Restart);
    }
}

void IdleCtl::Start() {
    engine::TweenMoveY(transform(), transform()->position().y + height, interval)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Yoyo);
}
