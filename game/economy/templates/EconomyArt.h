#pragma once
// The drawn pieces the economy's templates share: counter pills, item icons, bars and badges in the
// house look.
#include <string>

#include "engine/core/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace EconomyArt {

// A rounded navy pill; with `button`, a button that shrinks when pressed.
engine::GameObject* Pill(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                         engine::Vector2 position, engine::ui::Button** button = nullptr);
// An item's icon (its picture, else its drawn art) of that size and place, not hit by taps.
engine::ui::Image* Icon(const std::string& name, engine::Transform* parent, int itemID, float size,
                        engine::Vector2 position);
// A dark track with a fill of colour, 0 to 1, that the player cannot drag.
engine::ui::Slider* Bar(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 position, const engine::Color& fill);
// A disc of colour with a short white label.
engine::GameObject* Badge(const std::string& name, engine::Transform* parent, float diameter,
                          engine::Vector2 position, const engine::Color& color, const std::string& label);
// A round "+" button.
engine::ui::Button* PlusButton(const std::string& name, engine::Transform* parent, float diameter,
                               engine::Vector2 position);

}  // namespace EconomyArt
