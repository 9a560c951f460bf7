#pragma once
// The match HUD's colours and the few element kinds its templates are made of: navy rounded panels
// with a lighter border, round and rounded buttons in an accent colour with an outlined white label
// that shrink while pressed, outlined texts, and the drawn icons (coins, hearts, stars).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/math/Math.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/graphics/Shape.h"
#include "engine/ui/graphics/Text.h"

namespace HudLook {

inline const engine::Color kNavy{0x14 / 255.0f, 0x21 / 255.0f, 0x3D / 255.0f, 0.9f};
inline const engine::Color kNavyBorder{0x3B / 255.0f, 0x56 / 255.0f, 0x8E / 255.0f, 1};
inline const engine::Color kDeepNavy{0x0B / 255.0f, 0x14 / 255.0f, 0x28 / 255.0f, 0.85f};
inline const engine::Color kGold{0xF7 / 255.0f, 0xB3 / 255.0f, 0x2B / 255.0f, 1};
inline const engine::Color kDarkGold{0xA8 / 255.0f, 0x6E / 255.0f, 0x0C / 255.0f, 1};
inline const engine::Color kCyan{0x5A / 255.0f, 0xFF / 255.0f, 0xF9 / 255.0f, 1};
inline const engine::Color kGreen{0x0B / 255.0f, 0xFF / 255.0f, 0x00 / 255.0f, 1};
inline const engine::Color kRed{0xE6 / 255.0f, 0x39 / 255.0f, 0x46 / 255.0f, 1};
inline const engine::Color kButtonBlue{0x1F / 255.0f, 0x6F / 255.0f, 0xD1 / 255.0f, 1};
inline const engine::Color kButtonTeal{0x11 / 255.0f, 0x8C / 255.0f, 0x84 / 255.0f, 1};
inline const engine::Color kButtonViolet{0x6A / 255.0f, 0x45 / 255.0f, 0xC2 / 255.0f, 1};
inline const engine::Color kTextOutline{0.04f, 0.06f, 0.12f, 0.9f};

constexpr float kCorner = 24;
constexpr float kBorder = 4;
constexpr int kLabelSize = 46;
constexpr int kSmallLabelSize = 38;
constexpr int kTitleSize = 64;

// A shape on go in fill, with a border of borderWidth in borderColor (none for 0).
engine::ui::Shape* AddShape(engine::GameObject* go, engine::ui::Shape::Kind kind, const engine::Color& fill,
                            float borderWidth = 0, const engine::Color& borderColor = engine::Color::white);
// A navy rounded panel of that size and place.
engine::GameObject* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                          engine::Vector2 position, const engine::Color& fill = kNavy);
// A text of that size and place with a dark outline; it takes no taps.
engine::ui::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 position, const std::string& content, int fontSize,
                        const engine::Color& color = engine::Color::white);
// An outline on a text (the label stays readable over the table).
void AddOutline(engine::ui::Text* text);
// A button of that size and place: a rounded panel (a disc when round) in fill with a lighter border
// and its label; it shrinks to 0.9 while pressed.
engine::ui::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                               engine::Vector2 position, const engine::Color& fill, const std::string& label,
                               int fontSize = kLabelSize, bool round = false);
// A gold coin: a disc with a darker rim.
engine::GameObject* Coin(const std::string& name, engine::Transform* parent, float size,
                         engine::Vector2 position);
// A drawn icon of that kind and colour (a heart, a star...), with a dark rim.
engine::GameObject* Icon(const std::string& name, engine::Transform* parent, engine::ui::Shape::Kind kind,
                         const engine::Color& color, engine::Vector2 size, engine::Vector2 position);
// Places a rectangle by anchor point (0..1 in both axes) with the pivot at that same point.
void Anchor(engine::GameObject* go, engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position);
// A lighter or darker shade (factor above or below 1), alpha kept.
engine::Color Shade(const engine::Color& color, float factor);

}  // namespace HudLook

// Shrinks its object to 0.9 while a pointer is down on it (the feel of every HUD button).
class ClickScale : public engine::Behaviour,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler {
  public:
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kTime = 0.15f;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnDisable() override;
};
