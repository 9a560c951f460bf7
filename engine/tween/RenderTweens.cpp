/*
 * Builds tweens from a getter and a setter lambda over a material or sprite renderer, passes them
 * to Tweens::To and sets the object as the tween's target. Overloads without a property name
 * forward to those with one, using Material::kColor. A null object goes to detail::DeadTween
 * before any lambda captures it. The lambdas hold plain pointers, so they do not keep the object
 * alive.
 */
#include "engine/tween/RenderTweens.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace engine {

TweenerPtr TweenColor(Material* m, const Color& end, const std::string& property, float duration) {
    if (!m) return detail::DeadTween("TweenColor");
    // The property name is captured by copy, since the caller's string may be gone when the
    // lambdas run.
    return Tweens::To<Color>([m, property] { return m->GetColor(property); },
                             [m, property](Color c) { m->SetColor(property, c); }, end, duration)
        ->SetTarget(m);
}

TweenerPtr TweenColor(Material* m, const Color& end, float duration) {
    return TweenColor(m, end, Material::kColor, duration);
}

TweenerPtr TweenFade(Material* m, float endAlpha, const std::string& property, float duration) {
    if (!m) return detail::DeadTween("TweenFade");
    return Tweens::To<float>([m, property] { return m->GetColor(property).a; },
                             [m, property](float a) {
                                 // The colour is read afresh on each write, so changes made to
                                 // red, green or blue during the fade survive.
                                 Color c = m->GetColor(property);
                                 c.a = a;
                                 m->SetColor(property, c);
                             },
                             endAlpha, duration)
        ->SetTarget(m);
}

TweenerPtr TweenFade(Material* m, float endAlpha, float duration) {
    return TweenFade(m, endAlpha, Material::kColor, duration);
}

TweenerPtr TweenOffset(Material* m, const Vector2& end, float duration) {
    if (!m) return detail::DeadTween("TweenOffset");
    return Tweens::To<Vector2>([m] { return m->mainTextureOffset(); },
                               [m](Vector2 v) { m->SetMainTextureOffset(v); }, end, duration)
        ->SetTarget(m);
}

TweenerPtr TweenColor(SpriteRenderer* r, const Color& end, float duration) {
    if (!r) return detail::DeadTween("TweenColor");
    return Tweens::To<Color>([r] { return r->color; }, [r](Color c) { r->color = c; }, end, duration)
        ->SetTarget(r);
}

TweenerPtr TweenFade(SpriteRenderer* r, float endAlpha, float duration) {
    if (!r) return detail::DeadTween("TweenFade");
    return Tweens::To<float>([r] { return r->color.a; }, [r](float a) { r->color.a = a; }, endAlpha, duration)
        ->SetTarget(r);
}

}  // namespace engine
