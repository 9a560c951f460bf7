/*
 * The cloud moves itself every frame, while the fade and the jump run endless tweens started in
 * OnEnable and killed in OnDisable. Awake must come first, as it finds the components and the
 * resting position the others rely on.
 */
#include "ui/anim/UIAm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

namespace {

constexpr float kFadeTime = 0.5f;

}  // namespace

void UIAm_Cloud::Awake() {
    rect = dynamic_cast<engine::ui::RectTransform*>(transform());
    const float halfWidth = rect ? rect->sizeDelta().x / 2 : 0;
    const int halfScreen = engine::Screen::width() / 2;
    // Half the cloud's width is added so that it wraps only once fully past the edge: width 200 on
    // a 1920 screen gives limits of 1060 and -1060.
    max_x = static_cast<float>(halfScreen) + halfWidth;
    min_x = -static_cast<float>(halfScreen) - halfWidth;
}

void UIAm_Cloud::Update() {
    if (!rect) return;
    // Moves along the cloud's own right axis, so a rotated cloud also drifts vertically; only x
    // wraps.
    rect->SetLocalPosition(rect->localPosition() + rect->localRotation() * engine::Vector3::right *
                                                       (speed_x * engine::Time::deltaTime()));
    engine::Vector2 position = rect->anchoredPosition();
    if (position.x > max_x) {
        position.x = min_x;
    } else if (position.x < min_x) {
        position.x = max_x;
    } else {
        return;
    }
    rect->SetAnchoredPosition(position);
}

void UIAm_Fade::Awake() {
    cg = GetComponent<engine::ui::CanvasGroup>();
}

void UIAm_Fade::OnEnable() {
    if (!cg) return;
    tw = engine::TweenFade(cg.Get(), 0, kFadeTime);
    tw->SetLoops(-1, engine::LoopType::Yoyo);
}

void UIAm_Fade::OnDisable() {
    // Killed before the alpha is reset, so the tween can't overwrite it; the next fade then starts
    // from full.
    if (tw) tw->Kill(false);
    tw = nullptr;
    if (cg) cg->SetAlpha(1);
}

void UIAm_Jump::Awake() {
    rect = dynamic_cast<engine::ui::RectTransform*>(transform());
    if (rect) oldPos = rect->anchoredPosition();
}

void UIAm_Jump::OnEnable() {
    if (!rect) return;
    // OnDisable can stop a bob midway, so each start returns to the resting place first; otherwise
    // the offset would add up.
    rect->SetAnchoredPosition(oldPos);
    engine::TweenerPtr tween = xAxis ? engine::TweenAnchorPosX(rect.Get(), oldPos.x + intensity, time)
                                     : engine::TweenAnchorPosY(rect.Get(), oldPos.y + intensity, time);
    tween->SetLoops(-1, engine::LoopType::Yoyo)->SetId(kTweenId);
}

void UIAm_Jump::OnDisable() {
    engine::Tweens::Kill(kTweenId, false);
}
