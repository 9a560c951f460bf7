#pragma once
// Small pieces of the code-built templates of the hero and boss windows: hidden templates kept under
// a window for its own copies, and laid-out rows and columns.
#include <string>
#include <string_view>

#include "engine/core/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace WindowParts {

// made, moved under parent and hidden.
engine::GameObject* Keep(engine::GameObject* made, engine::Transform* parent);
// A hidden copy of the template at path under parent; null without the template.
engine::GameObject* KeepCopy(std::string_view path, engine::Transform* parent);
// Children laid out top to bottom, or left to right, at their own sizes.
engine::Transform* Column(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                          engine::Vector2 position, float spacing);
engine::Transform* Row(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                       engine::Vector2 position, float spacing);

}  // namespace WindowParts
