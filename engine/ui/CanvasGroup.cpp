#include "engine/ui/CanvasGroup.h"

#include <atomic>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/math/Mathf.h"

namespace engine::ui {
namespace {

// Counts groups made and destroyed, in every scene. Starts at 1 so that a new chain is stale.
std::atomic<std::uint64_t> groupChanges{1};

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

CanvasGroup::CanvasGroup(const CanvasGroup& other)
    : UIBehaviour(other),
      ICanvasRaycastFilter(other),
      interactable(other.interactable),
      blocksRaycasts(other.blocksRaycasts),
      ignoreParentGroups(other.ignoreParentGroups),
      alpha_(other.alpha_) {
    GroupsChanged();
}

void CanvasGroup::GroupsChanged() {
    groupChanges.fetch_add(1, std::memory_order_relaxed);
}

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

// Each transform found is still the parent of the one before it (so it is still alive), and the
// last one is still a root.
bool CanvasGroup::Chain::Holds(const GameObject* object) const {
    if (groupsVersion_ != groupChanges.load(std::memory_order_relaxed) || transforms_.empty()) return false;
    // A chain is asked for one object only, whose transform is replaced only with the hierarchy.
    const std::uint64_t hierarchy = Transform::HierarchyVersion();
    if (hierarchy == hierarchy_) return true;
    if (object->transform() != transforms_.front()) return false;
    for (size_t i = 0; i + 1 < transforms_.size(); ++i)
        if (transforms_[i]->parent() != transforms_[i + 1]) return false;
    if (transforms_.back()->parent() != nullptr) return false;
    hierarchy_ = hierarchy;
    return true;
}

void CanvasGroup::Chain::Refresh(const GameObject* object) {
    transforms_.clear();
    groups_.clear();
    int level = 0;
    for (const Transform* t = object->transform(); t; t = t->parent(), ++level) {
        transforms_.push_back(t);
        for (const auto& c : t->gameObject()->components())
            if (auto* g = ComponentCast<CanvasGroup>(c.get())) groups_.emplace_back(g, level);
    }
    groupsVersion_ = groupChanges.load(std::memory_order_relaxed);
    hierarchy_ = Transform::HierarchyVersion();
}

// The walk of ForEachGroup over the groups found, with the same skips and stops.
bool CanvasGroup::Chain::AllowInteraction(const GameObject* object) {
    if (!object) return true;
    if (!Holds(object)) Refresh(object);
    int stopAfter = -1;
    for (const auto& [g, level] : groups_) {
        if (stopAfter >= 0 && level > stopAfter) break;
        if (g->destroying() || !g->enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) stopAfter = level;
    }
    return true;
}

}  // namespace engine::ui
