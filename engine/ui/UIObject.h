#pragma once
// Making UI elements in code (screens and window templates are built this way).
#include <string>

#include "engine/core/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Button;
class RectTransform;
class Text;

// The layer of UI elements; game code tells UI hits from scene hits by it.
inline constexpr int kUILayer = 5;

// A new object on the UI layer with a RectTransform, under `parent` (keeping its anchored values)
// or at the root of the active scene. A detached parent (a template) makes a detached child.
GameObject* CreateUIObject(const std::string& name, Transform* parent = nullptr);

// The same with its size and anchored position set.
GameObject* CreateUIObject(const std::string& name, Transform* parent, Vector2 size,
                           Vector2 anchoredPosition = {});
// A new UI element stretched over its parent.
GameObject* CreateStretchedUIObject(const std::string& name, Transform* parent);

// Stretches a rectangle over its parent's (anchors 0..1, no offsets).
void StretchToParent(RectTransform* rect);

// The RectTransform of a UI element; null for an object without one (or no object).
RectTransform* RectOf(GameObject* go);

// A child "Text" stretched over parent showing content centred at fontSize; it takes no taps, so
// the button or panel beneath it does.
Text* AddLabel(GameObject* parent, const std::string& content, int fontSize);

// A new element of that size and place holding a label (AddLabel) in colour.
Text* CreateText(const std::string& name, Transform* parent, Vector2 size, Vector2 anchoredPosition,
                 const std::string& content, int fontSize, const Color& color = Color::white);

// A new button of that size and place: an image in colour (its target graphic) with a white label.
Button* CreateButton(const std::string& name, Transform* parent, Vector2 size, Vector2 anchoredPosition,
                     const Color& color, const std::string& label, int fontSize);

}  // namespace engine::ui
