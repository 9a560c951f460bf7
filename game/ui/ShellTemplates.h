#pragma once
// The object templates of the UI shell, built in code under their resource paths.
//
// Toasts carry TipsSlot on the root with a child "Text"; the mask is a full-screen transparent
// image that takes every tap; the text effect carries TextEffect with a child "Text".
#include <string_view>

namespace ShellTemplatePaths {
inline constexpr std::string_view TipsSlot = "Prefabs/UI/TipsSlot";
inline constexpr std::string_view TipsUseTelescope = "Prefabs/UI/TipsUseTelescope";
inline constexpr std::string_view Mask = "Prefabs/UI/Mask";
inline constexpr std::string_view TextEffect = "Prefabs/UI/TextEffect";
inline constexpr std::string_view ClickEffect = "Prefabs/UIeffect/clickEffect";
inline constexpr std::string_view BreakEffect = "Prefabs/UIeffect/break";
// One flying coin of the collect bursts (ExplodeCollectComponent).
inline constexpr std::string_view GoldFly = "Prefabs/UIeffect/gold_fly";
// The crossing animation into the management scene (a placeholder that removes itself).
inline constexpr std::string_view StageCross0 = "Maps/StageCross/StageCross0";
}  // namespace ShellTemplatePaths

// The localization key of the telescope toast's text.
inline constexpr std::string_view kTipsUseTelescopeKey = "TipsUseTelescope";

void RegisterShellTemplates();
