/*
 * Searches a transform tree level by level and empties a transform of its children; both calls
 * accept a null transform.
 */
#include "core/TransFormExtension.h"

#include <deque>

#include "engine/core/GameObject.h"

// Among several matches the one nearest the start wins, and within a level the one queued first.
engine::Transform* TransFormExtension::FindDescendent(engine::Transform* transform,
                                                      std::string_view findName) {
    if (!transform) return nullptr;
    std::deque<engine::Transform*> queue{transform};
    while (!queue.empty()) {
        engine::Transform* t = queue.front();
        queue.pop_front();
        if (t->gameObject()->name() == findName) return t;
        for (engine::Transform* child : t->children())
            queue.push_back(child);
    }
    return nullptr;
}

void TransFormExtension::DestroyChildren(engine::Transform* transform) {
    if (!transform) return;
    while (transform->childCount() > 0) {
        engine::GameObject* child = transform->GetChild(0)->gameObject();
        // Detaching lowers childCount, which brings the next child to index 0 and lets the loop
        // end.
        child->transform()->SetParent(nullptr, false);
        engine::Destroy(child);
    }
}
