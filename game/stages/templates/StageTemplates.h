#pragma once
// The templates of the stage modes' windows and widgets, built in code, and the placing of the
// three-star report under the canvas.
#include <string_view>

struct UIShell;

namespace StagePaths {
inline constexpr std::string_view NormalStarReportWindow = "GameWindow/NormalStarReportWindow";
}  // namespace StagePaths

void RegisterStageTemplates();
// The three-star report, hidden, under the shell's canvas, handed to UIMgr (normalStarReportWindow)
// and given the all-combo overlay, which stays drawn above it. After PlaceReportWindows.
void PlaceStageWindows(const UIShell& shell);
