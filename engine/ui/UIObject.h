#pragma once
// Making UI elements in code (screens and window templates are built this way).
#include <string>

#include "engine/core/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class RectTransform;

// The layer of UI elements; game code tells UI hits from scene hits by it.
inline constexpr int kUILayer = 5;

// A new object on the UI layer with a RectTransform, under `parent` (keeping its anchored values)
// or at the root of the active scene. A detached parent (a template) makes a detached child.
GameObject* CreateUIObject(const std::string& name, Transform* parent = nullptr);

// Stretches a rectangle over its parent's (anchors 0..1, no offsets).
void StretchToParent(RectTransform* rect);

}  // namespace engine::ui
