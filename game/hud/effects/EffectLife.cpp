/*
 * Schedules an effect's pop-in, fade and removal once, in Start, so the fields must be set before
 * then.
 */
#include "hud/effects/EffectLife.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

void EffectLife::Start() {
    if (popTime > 0) {
        transform()->SetLocalScale(engine::Vector3::one * popFrom);
        engine::TweenScale(transform(), 1, popTime)->SetEase(engine::Ease::OutBack);
    }
    if (lifetime <= 0) return;
    // A lifetime of 2 with a fade of 0.3 starts fading at 1.7 s.
    if (auto* group = GetComponent<engine::ui::CanvasGroup>(); group && fadeTime > 0)
        engine::TweenFade(group, 0, fadeTime)->SetDelay(std::max(0.0f, lifetime - fadeTime));
    engine::Destroy(gameObject(), lifetime);
}
