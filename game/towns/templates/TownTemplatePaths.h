#pragma once
// The resource paths of the towns' templates and effects, and of the management scene's pieces.
#include <string_view>

namespace TownTemplatePaths {
inline constexpr std::string_view TownsPanel = "Town/TownsPanel";
inline constexpr std::string_view TownSlot = "Town/TownSlot";
inline constexpr std::string_view BuildingSlot = "Town/BuildingSlot";
inline constexpr std::string_view GetRewards = "Town/GetRewards";
inline constexpr std::string_view BuildList = "Town/BuildList";
inline constexpr std::string_view BuildListSlot = "Town/BuildListSlot";
inline constexpr std::string_view BuildingView = "Town/BuildingView";
inline constexpr std::string_view LevelShowSlot = "Town/LevelShowSlot";
inline constexpr std::string_view ProductionRankingWindow = "GameWindow/ProductionRankingWindow";
inline constexpr std::string_view GoldFly = "Prefabs/UIeffect/gold_fly";
inline constexpr std::string_view BuildingCompleteEffect = "Prefabs/UIeffect/buildingCompleteEffect";
inline constexpr std::string_view BuildingLvUpUI = "Prefabs/UIeffect/buildingLvUpUI";
inline constexpr std::string_view BuildingLvUpMap = "Prefabs/UIeffect/buildingLvUpMap";

// The management scene: the culture panel the build window opens, and the pieces the scripts place.
inline constexpr std::string_view BeautyWindow = "Prefabs/Beauty/BeautyWindow";
inline constexpr std::string_view MallBuilding = "Management/Building";
inline constexpr std::string_view MallCustomer = "Management/Customer";
inline constexpr std::string_view MallGround = "Management/Ground";
inline constexpr std::string_view MallCamera = "Management/CameraRig";
inline constexpr std::string_view MallUI = "Management/ManagementUI";
inline constexpr std::string_view MallBuildPanel = "Management/MallBuildWindow";
}  // namespace TownTemplatePaths
