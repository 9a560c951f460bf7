#pragma once
// The match's shell windows: the settings window "GameWindow/SetWindow" and the in-match menu
// "GameWindow/FunctionWindow", both pre-placed under the canvas, and the control unlocker on the
// match controller.
//
// SetWindow's template: a root stretched over the screen with its CanvasGroup and a dimmed backdrop,
// a centred "Panel" with the stage label, the music and sound rows (slider_bgm / text_bgm,
// slider_se / text_se), the hand switch "btnSwitch" (the drawn hand _handChange and its label),
// the restart button "go_Reset" and the quit button "btnQuit", and the close button "btnClose".
#include <string_view>

struct UIShell;

namespace MatchUITemplatePaths {
inline constexpr std::string_view SetWindow = "GameWindow/SetWindow";
inline constexpr std::string_view FunctionWindow = "GameWindow/FunctionWindow";
}  // namespace MatchUITemplatePaths

void RegisterMatchUITemplates();
// Places both windows under the shell's canvas (SetWindow into UIMgr.SetWindow).
void PlaceMatchUIWindows(const UIShell& shell);
// The match controller attaches UIOpenFunction to its object when it wakes.
void InstallMatchUIHooks();
