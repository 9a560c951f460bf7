#pragma once
// Drawn parts shared by the stage modes' windows and the map's pre-stage window.
#include <optional>

#include "engine/core/math/Math.h"
#include "stages/config/BagType.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace StageArt {

// The reward box of a group of levels: a chest with four lamps under it. Its animator's "Stage" (the
// levels of the group played; 5 once opened) lights that many lamps when "Trigger" fires; from four
// on, the chest glows.
engine::Animator* RewardBox(engine::Transform* parent, engine::Vector2 position);

// A closed chest of that size (body, band and lock), taking no taps.
void Chest(engine::Transform* parent, engine::Vector2 size, engine::Vector2 position);

// A sketch of the table as a match shows it (its long side up, the cue ball's end at the bottom),
// centred in parent and as large as fits: rails, cloth and the six pockets, the highlighted one in
// gold. The sketch's scale and where a table point lies in it.
struct TableSketch {
    float scale = 0;
    engine::Vector2 At(float x, float z) const { return {-z * scale, x * scale}; }
};
TableSketch DrawTable(engine::Transform* parent, std::optional<BagType> highlighted = std::nullopt);

// A ball of that number in its colour (stripes with a white rim), stretched over parent.
void DrawBall(engine::Transform* parent, int number);

}  // namespace StageArt
