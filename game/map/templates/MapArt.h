#pragma once
// Drawing helpers of the map's templates: pool-ball colours, rows of items, marks and stars.
#include <string>

#include "engine/core/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Image;
}  // namespace engine::ui

namespace MapArt {

// The pool colour of a ball number (1 and 9 yellow, 2 and 10 blue, ... 8 black).
engine::Color BallColor(int number);
// A UI element with an Image that draws nothing itself (its sprite has no picture): the host of a
// drawn look, still hit by taps when raycast.
engine::ui::Image* ArtHost(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 position, bool raycast = false);
// A centred row that lays out its children side by side, spacing apart, at their own sizes.
engine::GameObject* Row(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 position, float spacing);
// A green disc with a white tick, the "received" mark.
engine::GameObject* DoneMark(const std::string& name, engine::Transform* parent, float size,
                             engine::Vector2 position);
// A gold five-point star.
engine::GameObject* Star(const std::string& name, engine::Transform* parent, float size,
                         engine::Vector2 position, const engine::Color& color);
// A dark backdrop over the whole screen, taking taps so nothing behind the popup is hit.
engine::GameObject* Backdrop(engine::Transform* parent);

}  // namespace MapArt
