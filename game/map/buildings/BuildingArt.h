#pragma once
// The drawn look of a challenge building: a rounded block with a roof and a door, in its palette
// colour, or grey while locked.
#include "engine/core/math/Math.h"

namespace engine::ui {
class Image;
}  // namespace engine::ui
namespace engine {
class Transform;
}  // namespace engine

namespace BuildingArt {

// A building drawn under a sprite host of that size; the host shows the sprite where one exists.
engine::ui::Image* Draw(const char* name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 position, bool locked);
// Gives a drawn building the colour of building id.
void Paint(engine::ui::Image* host, int id);

}  // namespace BuildingArt
