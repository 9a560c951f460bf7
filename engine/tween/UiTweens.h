#pragma once
// Tween shortcuts on UI elements (the element is the tween's target).
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Image.h"

namespace engine {

TweenerPtr TweenAnchorPos(ui::RectTransform* rect, const Vector2& end, float duration);
TweenerPtr TweenAnchorPosX(ui::RectTransform* rect, float end, float duration);
TweenerPtr TweenAnchorPosY(ui::RectTransform* rect, float end, float duration);
TweenerPtr TweenSizeDelta(ui::RectTransform* rect, const Vector2& end, float duration);
TweenerPtr TweenFade(ui::CanvasGroup* group, float endAlpha, float duration);
TweenerPtr TweenColor(ui::Graphic* graphic, const Color& end, float duration);
// Only the alpha of the graphic's colour; red, green and blue stay.
TweenerPtr TweenFade(ui::Graphic* graphic, float endAlpha, float duration);
TweenerPtr TweenFillAmount(ui::Image* image, float end, float duration);
// Through SetValue, so the slider's listeners hear every step.
TweenerPtr TweenValue(ui::Slider* slider, float end, float duration);

}  // namespace engine
