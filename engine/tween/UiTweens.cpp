/*
 * Builds value tweens over properties of UI elements. The lambdas capture the raw element pointer,
 * and SetTarget is what protects it: Tweener checks for a lost target before it calls them. A null
 * element returns a dead tween before any lambda is made. The start value is read when the tween
 * starts, not when the shortcut is called.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace engine {

TweenerPtr TweenAnchorPos(ui::RectTransform* r, const Vector2& end, float duration) {
    if (!r) return detail::DeadTween("TweenAnchorPos");
    return Tweens::To<Vector2>([r] { return r->anchoredPosition(); },
                               [r](Vector2 v) { r->SetAnchoredPosition(v); }, end, duration)
        ->SetTarget(r);
}

TweenerPtr TweenAnchorPosX(ui::RectTransform* r, float end, float duration) {
    if (!r) return detail::DeadTween("TweenAnchorPosX");
    // The setter reads y afresh at each step, so an x tween and a y tween can run on one rect
    // without undoing each other.
    return Tweens::To<float>([r] { return r->anchoredPosition().x; },
                             [r](float x) { r->SetAnchoredPosition(Vector2(x, r->anchoredPosition().y)); },
                             end, duration)
        ->SetTarget(r);
}

TweenerPtr TweenAnchorPosY(ui::RectTransform* r, float end, float duration) {
    if (!r) return detail::DeadTween("TweenAnchorPosY");
    // Keeps whatever x is current: with an x tween at 40 and this one at 10, the rect ends up at
    // (40, 10).
    return Tweens::To<float>([r] { return r->anchoredPosition().y; },
                             [r](float y) { r->SetAnchoredPosition(Vector2(r->anchoredPosition().x, y)); },
                             end, duration)
        ->SetTarget(r);
}

TweenerPtr TweenSizeDelta(ui::RectTransform* r, const Vector2& end, float duration) {
    if (!r) return detail::DeadTween("TweenSizeDelta");
    return Tweens::To<Vector2>([r] { return r->sizeDelta(); }, [r](Vector2 v) { r->SetSizeDelta(v); }, end,
                               duration)
        ->SetTarget(r);
}

TweenerPtr TweenFade(ui::CanvasGroup* g, float endAlpha, float duration) {
    if (!g) return detail::DeadTween("TweenFade");
    return Tweens::To<float>([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration)
        ->SetTarget(g);
}

TweenerPtr TweenColor(ui::Graphic* g, const Color& end, float duration) {
    if (!g) return detail::DeadTween("TweenColor");
    // Writes the whole colour, alpha included. If a TweenFade runs on the same graphic, the one
    // stepped later decides the alpha.
    return Tweens::To<Color>([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, end, duration)
        ->SetTarget(g);
}

TweenerPtr TweenFade(ui::Graphic* g, float endAlpha, float duration) {
    if (!g) return detail::DeadTween("TweenFade");
    return Tweens::To<float>([g] { return g->color().a; },
                             [g](float a) {
                                 // Read again at each step, so a change to red, green or blue made
                                 // during the fade survives.
                                 Color c = g->color();
                                 c.a = a;
                                 g->SetColor(c);
                             },
                             endAlpha, duration)
        ->SetTarget(g);
}

TweenerPtr TweenFillAmount(ui::Image* image, float end, float duration) {
    if (!image) return detail::DeadTween("TweenFillAmount");
    // An ease that overshoots is passed on as it is: from 0 to 1, progress 1.1 calls SetFillAmount
    // with 1.1.
    return Tweens::To<float>([image] { return image->fillAmount(); },
                             [image](float v) { image->SetFillAmount(v); }, end, duration)
        ->SetTarget(image);
}

TweenerPtr TweenValue(ui::Slider* slider, float end, float duration) {
    if (!slider) return detail::DeadTween("TweenValue");
    // Steps are worked out from the captured start, not from the slider's last value, so an
    // adjustment made by SetValue does not build up.
    return Tweens::To<float>([slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); },
                             end, duration)
        ->SetTarget(slider);
}

}  // namespace engine
