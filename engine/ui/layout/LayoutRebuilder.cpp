#include "engine/ui/layout/LayoutRebuilder.h"

#include <utility>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace engine::ui {
namespace {

// The lists of one rebuild, used as stacks by its walks: each level adds its own entries on top
// and takes them off again, so a walk allocates nothing per element.
struct Scratch {
    std::vector<std::pair<Component*, ILayoutElement*>> elements;
    std::vector<std::pair<Component*, ILayoutController*>> controllers;
    std::vector<RectTransform*> rects;
};

// Adds the components of the object in the role T (with the component itself), leaving out
// behaviours that are not active and enabled.
template <typename T>
void AddEnabled(const GameObject* go, std::vector<std::pair<Component*, T*>>& out) {
    for (auto& c : go->components()) {
        auto* t = ComponentCast<T>(c.get());
        if (!t) continue;
        if (auto* b = c->AsBehaviour(); b && !b->isActiveAndEnabled()) continue;
        out.emplace_back(c.get(), t);
    }
}

void Calculate(RectTransform* rect, bool horizontal, Scratch& scratch) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    for (Transform* child : rect->children())
        if (auto* r = ComponentCast<RectTransform>(child)) Calculate(r, horizontal, scratch);
    const size_t base = scratch.elements.size();
    AddEnabled(rect->gameObject(), scratch.elements);
    const size_t end = scratch.elements.size();
    for (size_t i = base; i < end; ++i) {
        const auto [component, e] = scratch.elements[i];
        Runtime::Guarded(component, "layout", [&] {
            if (horizontal) {
                e->CalculateLayoutInputHorizontal();
            } else {
                e->CalculateLayoutInputVertical();
            }
        });
    }
    scratch.elements.resize(base);
}

void Control(RectTransform* rect, bool horizontal, Scratch& scratch) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    const size_t base = scratch.controllers.size();
    AddEnabled(rect->gameObject(), scratch.controllers);
    const size_t end = scratch.controllers.size();
    auto run = [&](Component* component, ILayoutController* c) {
        Runtime::Guarded(component, "layout", [&] {
            if (horizontal) {
                c->SetLayoutHorizontal();
            } else {
                c->SetLayoutVertical();
            }
        });
    };
    // Self controllers size the element before its groups place the children.
    for (size_t i = base; i < end; ++i) {
        const auto [component, c] = scratch.controllers[i];
        if (ComponentCast<ILayoutSelfController>(component)) run(component, c);
    }
    for (size_t i = base; i < end; ++i) {
        const auto [component, c] = scratch.controllers[i];
        if (!ComponentCast<ILayoutSelfController>(component)) run(component, c);
    }
    scratch.controllers.resize(base);
    // The children as they are now, before any of them is laid out.
    const size_t first = scratch.rects.size();
    for (Transform* child : rect->children())
        if (auto* r = ComponentCast<RectTransform>(child)) scratch.rects.push_back(r);
    const size_t last = scratch.rects.size();
    for (size_t i = first; i < last; ++i)
        Control(scratch.rects[i], horizontal, scratch);
    scratch.rects.resize(first);
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
    if (!root || !root->IsAlive()) return;
    Scratch scratch;
    Calculate(root, true, scratch);
    Control(root, true, scratch);
    Calculate(root, false, scratch);
    Control(root, false, scratch);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    Rebuild(root);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    UIRegistry::MarkLayoutDirty(rect ? rect->gameObject() : nullptr);
}

}  // namespace engine::ui
