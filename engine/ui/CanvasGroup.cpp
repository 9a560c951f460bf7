#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/math/Mathf.h"

namespace engine::ui {
namespace {

// Calls `visit` on each enabled group from the object upward, until one ignores its parents or
// `visit` returns false.
template <typename F>
void ForEachGroup(const GameObject* object, F&& visit) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float value) {
    alpha_ = Mathf::Clamp01(value);
}

bool CanvasGroup::IsRaycastLocationValid(const Vector2&, Camera*) {
    return blocksRaycasts;
}

float CanvasGroup::GroupAlpha(const GameObject* object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= g.alpha_;
        return true;
    });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
    bool allow = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        if (!g.interactable) allow = false;
        return allow;
    });
    return allow;
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject* object) {
    bool allow = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        if (!g.blocksRaycasts) allow = false;
        return allow;
    });
    return allow;
}

}  // namespace engine::ui
