#pragma once
// The house look of the game's screens: dark navy panels with rounded corners and a lighter border,
// gold for rewards, cyan highlights, rounded buttons in an accent colour that shrink when pressed.
// The builders make those elements in code for the templates.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/math/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/graphics/ShapeGraphic.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace UITheme {

inline const engine::Color Navy{0x14 / 255.0f, 0x21 / 255.0f, 0x3D / 255.0f, 0.92f};
inline const engine::Color NavyDeep{0x0B / 255.0f, 0x13 / 255.0f, 0x26 / 255.0f, 1.0f};
inline const engine::Color PanelBorder{0x3A / 255.0f, 0x55 / 255.0f, 0x8C / 255.0f, 1.0f};
inline const engine::Color Gold{0xF7 / 255.0f, 0xB3 / 255.0f, 0x2B / 255.0f, 1.0f};
inline const engine::Color GoldDark{0xB0 / 255.0f, 0x74 / 255.0f, 0x10 / 255.0f, 1.0f};
inline const engine::Color Cyan{0x5A / 255.0f, 0xFF / 255.0f, 0xF9 / 255.0f, 1.0f};
inline const engine::Color Green{0x0B / 255.0f, 0xFF / 255.0f, 0x00 / 255.0f, 1.0f};
inline const engine::Color ButtonGreen{0x1E / 255.0f, 0x9E / 255.0f, 0x4A / 255.0f, 1.0f};
inline const engine::Color Red{0xE6 / 255.0f, 0x39 / 255.0f, 0x46 / 255.0f, 1.0f};
inline const engine::Color Grey{0x5C / 255.0f, 0x66 / 255.0f, 0x7A / 255.0f, 1.0f};
inline const engine::Color Backdrop{0, 0, 0, 0.6f};

constexpr float kCornerRadius = 24;
constexpr float kBorder = 4;
constexpr int kLabelSize = 48;
constexpr int kTitleSize = 72;

// A mid-dark colour of the palette that a white label reads on, the same for the same key.
engine::Color PaletteOf(int key);

// A rounded navy panel (or of colour) with a lighter border.
engine::ui::ShapeGraphic* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                engine::Vector2 position, const engine::Color& color = Navy);
// A text element of that size and place, centred.
engine::ui::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 position, const std::string& content, int fontSize,
                        const engine::Color& color = engine::Color::white);
// A rounded button in colour with a white label; pressed, it shrinks to 0.9.
engine::ui::Button* Button(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 position, const engine::Color& color, const std::string& label,
                           int fontSize = kLabelSize);
// A filled shape stretched over parent (inset on every side), not hit by taps.
engine::ui::ShapeGraphic* Shape(const std::string& name, engine::Transform* parent,
                                engine::ui::ShapeGraphic::Shape shape, const engine::Color& color,
                                float inset = 0);

// A window's or a popup's template: a root stretched over its parent with its canvas group and a
// dimmed backdrop, and the centred panel of that size.
struct WindowFrame {
    engine::GameObject* root;
    engine::ui::CanvasGroup* group;
    engine::Transform* panel;
    engine::Vector2 size;
};
WindowFrame MakeWindowFrame(const std::string& name, engine::Vector2 size);
// The same with the window or popup T on its root; a window that fades through its cg fades the
// frame's group.
template <typename T>
WindowFrame MakeWindowFrame(const std::string& name, engine::Vector2 size, T*& window) {
    WindowFrame frame = MakeWindowFrame(name, size);
    window = frame.root->template AddComponent<T>();
    if constexpr (requires { window->cg = frame.group; }) window->cg = frame.group;
    return frame;
}
// The round close button "btnClose" in the upper right corner of a panel of that size.
engine::ui::Button* CloseButton(engine::Transform* panel, engine::Vector2 panelSize);

}  // namespace UITheme
