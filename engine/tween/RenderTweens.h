#pragma once
// Tween shortcuts on materials and sprite renderers (the material or renderer is the target).
// Give a renderer's material() to change one object only; sharedMaterial() changes every user.
#include <string>

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweener.h"

namespace engine {

TweenerPtr TweenColor(Material* material, const Color& end, float duration);
TweenerPtr TweenColor(Material* material, const Color& end, const std::string& property, float duration);
// Only the alpha of the colour; red, green and blue stay.
TweenerPtr TweenFade(Material* material, float endAlpha, float duration);
TweenerPtr TweenFade(Material* material, float endAlpha, const std::string& property, float duration);
TweenerPtr TweenOffset(Material* material, const Vector2& end, float duration);

TweenerPtr TweenColor(SpriteRenderer* renderer, const Color& end, float duration);
TweenerPtr TweenFade(SpriteRenderer* renderer, float endAlpha, float duration);

}  // namespace engine
