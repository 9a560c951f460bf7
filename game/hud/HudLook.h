#pragma once
// The match HUD's additions to the house look (ui/UITheme.h): its accent colours, outlined texts
// that stay readable over the table, round and rounded buttons with outlined labels, and the drawn
// icons (coins, hearts, stars, balls).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/math/Math.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "ui/UITheme.h"

namespace HudLook {

using Kind = engine::ui::ShapeGraphic::Shape;

inline const engine::Color kButtonBlue{0x1F / 255.0f, 0x6F / 255.0f, 0xD1 / 255.0f, 1};
inline const engine::Color kButtonTeal{0x11 / 255.0f, 0x8C / 255.0f, 0x84 / 255.0f, 1};
inline const engine::Color kButtonViolet{0x6A / 255.0f, 0x45 / 255.0f, 0xC2 / 255.0f, 1};
inline const engine::Color kTextOutline{0.04f, 0.06f, 0.12f, 0.9f};

constexpr int kLabelSize = 46;
constexpr int kSmallLabelSize = 38;
constexpr int kTitleSize = 64;

// A shape on go in fill, with a border of borderWidth in borderColor (discs and rounded panels).
engine::ui::ShapeGraphic* AddShape(engine::GameObject* go, Kind kind, const engine::Color& fill,
                                   float borderWidth = 0,
                                   const engine::Color& borderColor = engine::Color::white);
// A navy rounded panel of that size and place.
engine::GameObject* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                          engine::Vector2 position, const engine::Color& fill = UITheme::Navy);
// A text of that size and place with a dark outline; it takes no taps.
engine::ui::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 position, const std::string& content, int fontSize,
                        const engine::Color& color = engine::Color::white);
// A button of that size and place: a rounded panel (a disc when round) in fill with a lighter border
// and its outlined label; it shrinks to 0.9 while pressed.
engine::ui::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                               engine::Vector2 position, const engine::Color& fill, const std::string& label,
                               int fontSize = kLabelSize, bool round = false);
// A gold coin: a disc with a darker rim and an inner ring.
engine::GameObject* Coin(const std::string& name, engine::Transform* parent, float size,
                         engine::Vector2 position);
// A drawn icon of that kind and colour (discs get a darker rim); it takes no taps.
engine::GameObject* Icon(const std::string& name, engine::Transform* parent, Kind kind,
                         const engine::Color& color, engine::Vector2 size, engine::Vector2 position);
// Places a rectangle by anchor point (0..1 in both axes) with the pivot at that same point.
void Anchor(engine::GameObject* go, engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position);
// A lighter or darker shade (factor above or below 1), alpha kept.
engine::Color Shade(const engine::Color& color, float factor);

}  // namespace HudLook
