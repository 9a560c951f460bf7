#pragma once
// The templates of the hero stage's windows and condition rows, built in code, and the installer of
// the conditions' component on the match controller (the mode itself: HeroGame).
#include <string_view>

namespace HeroPaths {
inline constexpr std::string_view HeroCondInfoWindow = "GameWindow/HeroCondInfoWindow";
inline constexpr std::string_view HeroReportWindow = "GameWindow/HeroReportWindow";
inline constexpr std::string_view HeroModeFailWindow = "GameWindow/HeroModeFailWindow";
inline constexpr std::string_view HeroCondSlot = "Widgets/HeroCondSlot";
inline constexpr std::string_view StarEffect = "Prefabs/UIeffect/StarEffect";
}  // namespace HeroPaths

void RegisterHeroTemplates();
// HeroModeFunction's attacher.
void InstallHeroHooks();
