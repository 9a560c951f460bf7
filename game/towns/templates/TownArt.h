#pragma once
// The towns' drawn pictures: a block's picture is its sprite where the game ships one, else a
// generated plate named after the block (and its picture stage).
#include <memory>
#include <string>

#include "engine/res/Sprite.h"

namespace TownArt {

// The stage is read from the path's last "_N" (stage 1 shows the name alone).
std::shared_ptr<engine::Sprite> BlockSprite(const std::string& iconPath, const std::string& blockName);

}  // namespace TownArt
