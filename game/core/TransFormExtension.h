#pragma once
// Scene-tree search by name, shared by windows and the scripts.
#include <string_view>

namespace engine {
class Transform;
}

struct TransFormExtension {
    // Breadth-first over transform and its descendants (transform itself first), exact name.
    static engine::Transform* FindDescendent(engine::Transform* transform, std::string_view findName);
};
