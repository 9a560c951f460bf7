#pragma once
// The city stage window's template, built in code, and its placing: the window under the canvas
// (UIMgr.VideoWindow) and its replay camera object "VideoCamera" carrying the replay player.
#include <string_view>

struct UIShell;

namespace VideoTemplatePaths {
inline constexpr std::string_view VideoWindow = "GameWindow/VideoWindow";
}  // namespace VideoTemplatePaths

void RegisterVideoTemplates();
void PlaceVideoWindows(const UIShell& shell);
// VideoWindow::showSpecialStagePrompt: the prompt under the placed replay window.
void InstallVideoHooks();
