#pragma once
// The templates of the boss windows and their slots, built in code; the boss button of the map;
// and the installer of the treasure reporter behind the match's hero hooks.
#include <string_view>

namespace engine {
class Transform;
}

namespace BossPaths {
inline constexpr std::string_view BossNewWindow = "GameWindow/BossNewWindow";
inline constexpr std::string_view BossWindow = "GameWindow/BossWindow";
inline constexpr std::string_view BossNewSlot = "Widgets/BossNewSlot";
inline constexpr std::string_view BossListSlot = "Widgets/BossListSlot";
inline constexpr std::string_view BossSlot = "Widgets/BossSlot";
}  // namespace BossPaths

void RegisterBossTemplates();
// The boss button on the map screen.
void PlaceBossButton(engine::Transform* mapScreen);
void InstallBossHooks();
