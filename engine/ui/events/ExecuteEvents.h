#pragma once
// Sending an event to the handlers on an object, or to the first object up a parent chain that
// has one. A handler counts when its object is active in the hierarchy and, for a behaviour, when
// it is enabled. An exception from a handler is logged and the others still run.
#include <functional>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine::ui::ExecuteEvents {

template <typename Handler>
std::vector<Ref<Component>> HandlersOn(const GameObject* object) {
    std::vector<Ref<Component>> out;
    if (!object || !object->IsAlive() || !object->activeInHierarchy()) return out;
    for (auto& c : object->components()) {
        if (!ComponentCast<Handler>(c.get())) continue;
        if (auto* b = c->AsBehaviour(); b && !b->isActiveAndEnabled()) continue;
        if (!c->IsAlive()) continue;
        out.emplace_back(c.get());
    }
    return out;
}

template <typename Handler>
bool CanHandleEvent(const GameObject* object) {
    return !HandlersOn<Handler>(object).empty();
}

// The first object from `root` up its parents with a handler, or null.
template <typename Handler>
GameObject* GetEventHandler(GameObject* root) {
    for (Transform* t = root && root->IsAlive() ? root->transform() : nullptr; t; t = t->parent())
        if (CanHandleEvent<Handler>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls `method` on each handler on `target`; true when there was one.
template <typename Handler, typename Data>
bool Execute(GameObject* target, Data& data, void (Handler::*method)(Data&)) {
    auto handlers = HandlersOn<Handler>(target);
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        if (!c) continue;
        auto* handler = ComponentCast<Handler>(c);
        Runtime::Guarded(c, "UI event", [&] { (handler->*method)(data); });
    }
    return !handlers.empty();
}

template <typename Handler, typename Data>
bool Execute(const Ref<GameObject>& target, Data& data, void (Handler::*method)(Data&)) {
    return Execute(target.Get(), data, method);
}

// Sends to the first object up from `root` that handles it; returns that object or null.
template <typename Handler, typename Data>
GameObject* ExecuteHierarchy(GameObject* root, Data& data, void (Handler::*method)(Data&)) {
    GameObject* target = GetEventHandler<Handler>(root);
    if (target) Execute(target, data, method);
    return target;
}

}  // namespace engine::ui::ExecuteEvents
