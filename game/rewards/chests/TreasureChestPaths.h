#pragma once
// The templates of the daily chest window and its parts.
#include <string>

#include "map/templates/MapTemplatePaths.h"

namespace TreasureChestPaths {

inline const std::string BoxSlot = "GameWindow/BoxSlot";
// The hit icon: the reward slot of the map's reward lists.
inline const std::string& BoxShowItemSlot = MapTemplatePaths::ItemSlot;

}  // namespace TreasureChestPaths
