#pragma once
// The look of the shop's, the collection's and the growth screens, built from plain images and
// texts: navy panels with a lighter border, gold and cyan accents, buttons in an accent colour, and
// the coin and diamond marks drawn as shapes.
#include <string>

#include "engine/core/math/Math.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace ShopLook {

inline const engine::Color kScreen{0.055f, 0.090f, 0.169f, 1.0f};
inline const engine::Color kPanel{0x14 / 255.0f, 0x21 / 255.0f, 0x3D / 255.0f, 0.9f};
inline const engine::Color kPanelBorder{0.29f, 0.38f, 0.58f, 1.0f};
inline const engine::Color kCard{0.11f, 0.18f, 0.33f, 1.0f};
inline const engine::Color kGold{0xF7 / 255.0f, 0xB3 / 255.0f, 0x2B / 255.0f, 1.0f};
inline const engine::Color kGoldDark{0.72f, 0.47f, 0.08f, 1.0f};
inline const engine::Color kCyan{0x5A / 255.0f, 0xFF / 255.0f, 0xF9 / 255.0f, 1.0f};
inline const engine::Color kGain{0x0B / 255.0f, 0xFF / 255.0f, 0x00 / 255.0f, 1.0f};
inline const engine::Color kRed{0xE6 / 255.0f, 0x39 / 255.0f, 0x46 / 255.0f, 1.0f};
inline const engine::Color kGreen{0.10f, 0.62f, 0.30f, 1.0f};
inline const engine::Color kBlue{0.16f, 0.45f, 0.85f, 1.0f};
inline const engine::Color kGrey{0.36f, 0.40f, 0.47f, 1.0f};
inline const engine::Color kMuted{0.72f, 0.77f, 0.86f, 1.0f};

// A panel of size at pos: a border image with the fill inset 4 units; returns the fill's object.
engine::GameObject* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                          engine::Vector2 pos, const engine::Color& fill = kPanel);
// A full-screen dark backdrop that takes every tap.
engine::GameObject* Backdrop(engine::Transform* parent, float alpha = 0.6f);
// A text element (the Text sits on the named object itself) in colour, aligned.
engine::ui::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 pos, const std::string& text, int fontSize,
                        const engine::Color& color = engine::Color::white, int alignment = -1);
// A button in colour with a white outlined label (the label is the button's first child).
engine::ui::Button* Button(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 pos, const engine::Color& color, const std::string& label,
                           int fontSize = 48);
// A picture element (no picture yet); it takes no taps.
engine::ui::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 pos);
// A gold coin (a rim and a face, each two crossed squares) and a cyan diamond (a rhombus).
engine::GameObject* Coin(const std::string& name, engine::Transform* parent, float size, engine::Vector2 pos);
engine::GameObject* Gem(const std::string& name, engine::Transform* parent, float size, engine::Vector2 pos);

// A vertical scroll view of size at pos whose content lays its children out in a grid of cells,
// columns wide, growing downwards; returns the content.
engine::ui::RectTransform* ScrollGrid(const std::string& name, engine::Transform* parent,
                                      engine::Vector2 size, engine::Vector2 pos, engine::Vector2 cell,
                                      int columns, float spacing = 24);

// Anchors an element to its parent's top edge, centred, at y below it.
void AtTop(engine::GameObject* go, float y);

}  // namespace ShopLook
