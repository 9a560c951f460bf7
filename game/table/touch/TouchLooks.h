#pragma once
// The roller's picture, drawn in code (the game ships no art): light and dark ridges across a strip
// that repeat seamlessly from left to right, so that scrolling the texture turns the "wheel".
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace TouchLooks {

std::shared_ptr<engine::Texture> Ridges(const std::string& name, int width, int height);

}  // namespace TouchLooks
