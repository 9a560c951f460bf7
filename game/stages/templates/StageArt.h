#pragma once
// Drawn parts shared by the stage modes' windows and the map's pre-stage window.
#include "engine/core/math/Math.h"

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

}  // namespace StageArt
