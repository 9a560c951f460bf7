/*
 * Implements the LayoutElement setters and answers the questions layout code asks about an object:
 * which sizes it reports, whether layouts depend on it, and where a rebuild has to start. The size
 * getters all go through GetLayoutProperty, which settles disagreements between components on the
 * same object. The remaining functions look at component roles and the parent chain, and change
 * nothing.
 */
#include "engine/ui/layout/LayoutUtility.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace engine::ui {

// The comparison keeps a repeated assignment of the same value from causing a rebuild, so code may
// set sizes every frame at little cost.
#define ENGINE_LAYOUT_SETTER(Name, field, Type)    \
    void LayoutElement::Set##Name(Type value) {    \
        if (field == value) return;                \
        field = value;                             \
        UIRegistry::MarkLayoutDirty(gameObject()); \
    }
ENGINE_LAYOUT_SETTER(IgnoreLayout, ignoreLayout_, bool)
ENGINE_LAYOUT_SETTER(MinWidth, minWidth_, float)
ENGINE_LAYOUT_SETTER(MinHeight, minHeight_, float)
ENGINE_LAYOUT_SETTER(PreferredWidth, preferredWidth_, float)
ENGINE_LAYOUT_SETTER(PreferredHeight, preferredHeight_, float)
ENGINE_LAYOUT_SETTER(FlexibleWidth, flexibleWidth_, float)
ENGINE_LAYOUT_SETTER(FlexibleHeight, flexibleHeight_, float)
ENGINE_LAYOUT_SETTER(LayoutPriority, layoutPriority_, int)
#undef ENGINE_LAYOUT_SETTER

namespace LayoutUtility {

// Say a group of priority 0 reports 120 and an element of priority 1 reports 80: the result is 80.
// If the element reports -1, the group's 120 stands. Two answers of 30 and 50 at equal priority
// give 50.
float GetLayoutProperty(const RectTransform* rect,
                        const std::function<float(const ILayoutElement&)>& property, float defaultValue) {
    // A missing object yields 0, whatever defaultValue is; the default applies when no enabled
    // element gives an answer.
    if (!rect || !rect->gameObject()) return 0;
    float result = defaultValue;
    int maxPriority = INT32_MIN;
    for (auto& c : rect->gameObject()->components()) {
        auto* element = ComponentCast<ILayoutElement>(c.get());
        if (!element) continue;
        if (auto* b = c->AsBehaviour(); b && !b->isActiveAndEnabled()) continue;
        int priority = element->layoutPriority();
        if (priority < maxPriority) continue;
        float value = property(*element);
        // Must come before maxPriority is raised, otherwise an element without an opinion would
        // hide the answers of lower priorities.
        if (value < 0) continue;
        if (priority > maxPriority) {
            result = value;
            maxPriority = priority;
        } else if (value > result) {
            result = value;
        }
    }
    return result;
}

float GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}

float GetPreferredSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}

float GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

float GetMinWidth(const RectTransform* rect) {
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0);
}

float GetMinHeight(const RectTransform* rect) {
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

// Raises the preferred width to the minimum: min 100 and preferred 60 give 100. The two are looked
// up separately, so they may come from different components.
float GetPreferredWidth(const RectTransform* rect) {
    float min = GetMinWidth(rect);
    float preferred = GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0);
    return min > preferred ? min : preferred;
}

float GetPreferredHeight(const RectTransform* rect) {
    float min = GetMinHeight(rect);
    float preferred = GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    return min > preferred ? min : preferred;
}

float GetFlexibleWidth(const RectTransform* rect) {
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0);
}

float GetFlexibleHeight(const RectTransform* rect) {
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

namespace {

// Counts disabled components as well, unlike GetLayoutProperty, so the answer does not change when
// a controller is merely switched off.
template <typename Role>
bool Holds(const GameObject* go) {
    if (!go) return false;
    for (const auto& c : go->components())
        if (ComponentCast<Role>(c.get())) return true;
    return false;
}

}  // namespace

bool HoldsLayoutController(const GameObject* go) {
    return Holds<ILayoutController>(go);
}

bool HoldsLayoutGroup(const GameObject* go) {
    return Holds<ILayoutGroup>(go);
}

// An object with a RectTransform gets the answer from there; the search of its own and its
// parent's components is for the others.
bool SeenByLayout(const GameObject* go) {
    if (!go) return true;
    if (const auto* rect = ComponentCast<RectTransform>(go->transform())) return rect->SeenByLayout();
    const Transform* parent = go->transform()->parent();
    return HoldsLayoutController(go) || (parent && HoldsLayoutGroup(parent->gameObject()));
}

// For a label in a row inside a column inside a plain panel, the climb passes the row and ends at
// the column, because the panel holds no group. Null comes back as null.
RectTransform* LayoutRoot(RectTransform* rect) {
    while (rect) {
        RectTransform* parent = rect->parentRect();
        if (!parent || !rect->ParentHoldsLayoutGroup()) break;
        rect = parent;
    }
    return rect;
}

}  // namespace LayoutUtility
}  // namespace engine::ui
