#pragma once
// Scene-tree search by name, shared by windows and the scripts.
#include <string_view>

namespace engine {
class Transform;
}

struct TransFormExtension {
    // Breadth-first over transform and its descendants (transform itself first), exact name.
    static engine::Transform* FindDescendent(engine::Transform* transform, std::string_view findName);
    // Destroys every child, detached first so that nothing looking under transform later in this
    // frame finds one on its way out.
    static void DestroyChildren(engine::Transform* transform);
};
