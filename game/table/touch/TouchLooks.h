#pragma once
// Pictures of the touch controls, drawn in code (the game ships no art): discs for the joystick,
// the cue ball of the hit-point window and its marker, the joystick's lock, and the roller's
// repeating ridges.
#include <memory>
#include <string>

#include "engine/core/math/Math.h"
#include "engine/render/Texture.h"

namespace TouchLooks {

// A round disc filling a size x size picture: fill inside, a border ring `border` pixels wide,
// transparent outside, with soft edges. shaded lights it from the upper left like a ball.
std::shared_ptr<engine::Texture> Disc(const std::string& name, int size, const engine::Color& fill,
                                      const engine::Color& border, int borderWidth, bool shaded = false);
// A padlock in colour on a transparent size x size picture.
std::shared_ptr<engine::Texture> Lock(const std::string& name, int size, const engine::Color& color);
// Vertical ridges, light and dark, that repeat seamlessly from left to right.
std::shared_ptr<engine::Texture> Ridges(const std::string& name, int width, int height);

}  // namespace TouchLooks
