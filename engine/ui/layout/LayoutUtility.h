#pragma once
// The sizes an element reports to layout: from the enabled layout elements on its object (the
// highest priority wins, and among equals the largest value); preferred is never below min.
#include <functional>

namespace engine {
class GameObject;
}  // namespace engine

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

// Whether a rebuild of the layouts reads this object's sizes or places it: it holds a layout
// controller (a group, a fitter), or its parent holds a layout group. Null: assumed so. A change
// elsewhere (a counter's text, a mask's band moved) leaves every layout as it is. A UI object's
// answer is kept by its RectTransform.
bool SeenByLayout(const GameObject* go);
// Whether the object holds a component of that role (a search of its components).
bool HoldsLayoutController(const GameObject* go);
bool HoldsLayoutGroup(const GameObject* go);
// The rectangle whose layout a change of a seen object can alter: the object's own, or, while the
// parent holds a layout group, the parent's, up the chain (the parent's size may follow its
// children).
RectTransform* LayoutRoot(RectTransform* rect);

}  // namespace LayoutUtility
}  // namespace engine::ui
