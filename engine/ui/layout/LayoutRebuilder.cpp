#include "engine/ui/layout/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace engine::ui {
namespace {

template <typename T>
std::vector<T*> Enabled(const GameObject* go) {
    std::vector<T*> out;
    for (auto& c : go->components()) {
        auto* t = dynamic_cast<T*>(c.get());
        if (!t) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        out.push_back(t);
    }
    return out;
}

void Calculate(RectTransform* rect, bool horizontal) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    for (Transform* child : rect->children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) Calculate(r, horizontal);
    for (ILayoutElement* e : Enabled<ILayoutElement>(rect->gameObject())) {
        auto* component = dynamic_cast<Component*>(e);
        Runtime::Guarded(component, "layout", [&] {
            if (horizontal) {
                e->CalculateLayoutInputHorizontal();
            } else {
                e->CalculateLayoutInputVertical();
            }
        });
    }
}

void Control(RectTransform* rect, bool horizontal) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    auto controllers = Enabled<ILayoutController>(rect->gameObject());
    auto run = [&](ILayoutController* c) {
        Runtime::Guarded(dynamic_cast<Component*>(c), "layout", [&] {
            if (horizontal) {
                c->SetLayoutHorizontal();
            } else {
                c->SetLayoutVertical();
            }
        });
    };
    // Self controllers size the element before its groups place the children.
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) run(c);
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) run(c);
    std::vector<RectTransform*> children;
    for (Transform* child : rect->children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) children.push_back(r);
    for (RectTransform* child : children)
        Control(child, horizontal);
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
    if (!root || !root->IsAlive()) return;
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    Rebuild(root);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform*) {
    UIRegistry::MarkLayoutDirty();
}

}  // namespace engine::ui
