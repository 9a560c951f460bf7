/*
 * Plays a floating text as one timed coroutine: Init sets colour and content, then Float pops the
 * text in, lifts the object, fades the text and destroys the object.
 */
#include "ui/TextEffect.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kPopTime = 1.0f;
constexpr float kRise = 30.0f;
constexpr float kRiseTime = 1.2f;
// Counted from the start of Float, not from the end of the pop. kFadeAt plus kFadeTime must stay
// equal to kLifetime: 2.0 + 0.2 = 2.2 s.
constexpr float kFadeAt = 2.0f;
constexpr float kFadeTime = 0.2f;

}  // namespace

void TextEffect::Init(const std::string& content, const engine::Color& color) {
    if (text) {
        text->SetColor(color);
        text->SetText(content);
    }
    StartCoroutine(Float());
}

engine::Routine TextEffect::Float() {
    if (text) {
        engine::Color c = text->color();
        // Only alpha is cleared, so the colour set by Init shows as the fade raises alpha to 1.
        c.a = 0;
        text->SetColor(c);
        text->transform()->SetLocalScale(engine::Vector3::zero);
        engine::TweenFade(static_cast<engine::ui::Graphic*>(text.Get()), 1, kPopTime)
            ->SetEase(engine::Ease::OutElastic);
        engine::TweenScale(text->transform(), 1.0f, kPopTime)->SetEase(engine::Ease::OutElastic);
    }
    co_await engine::WaitForSeconds(kPopTime);
    // The rise runs from 1.0 s to 2.2 s and so overlaps the fade.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform()))
        engine::TweenAnchorPosY(rect, rect->anchoredPosition().y + kRise, kRiseTime);
    co_await engine::WaitForSeconds(kFadeAt - kPopTime);
    if (text) engine::TweenFade(static_cast<engine::ui::Graphic*>(text.Get()), 0, kFadeTime);
    co_await engine::WaitForSeconds(kFadeTime);
    engine::Destroy(gameObject());
}
