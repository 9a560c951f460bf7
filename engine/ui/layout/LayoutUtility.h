#pragma once
// The sizes an element reports to layout: from the enabled layout elements on its object (the
// highest priority wins, and among equals the largest value); preferred is never below min.
#include <functional>

namespace engine::ui {

class RectTransform;
class ILayoutElement;

namespace LayoutUtility {

float GetMinSize(const RectTransform* rect, int axis);
float GetPreferredSize(const RectTransform* rect, int axis);
float GetFlexibleSize(const RectTransform* rect, int axis);
float GetMinWidth(const RectTransform* rect);
float GetMinHeight(const RectTransform* rect);
float GetPreferredWidth(const RectTransform* rect);
float GetPreferredHeight(const RectTransform* rect);
float GetFlexibleWidth(const RectTransform* rect);
float GetFlexibleHeight(const RectTransform* rect);
float GetLayoutProperty(const RectTransform* rect,
                        const std::function<float(const ILayoutElement&)>& property, float defaultValue);

}  // namespace LayoutUtility
}  // namespace engine::ui
