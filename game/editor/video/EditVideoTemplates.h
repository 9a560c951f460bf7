#pragma once
// The exported-replay editor's template, built in code, and its placing under the canvas
// (UIMgr.editVideoWindow), with its record modal and text modal inside it.
#include <string_view>

struct UIShell;

namespace EditVideoTemplatePaths {
inline constexpr std::string_view EditVideoWindow = "GameWindow/EditVideoWindow";
}  // namespace EditVideoTemplatePaths

void RegisterEditVideoTemplates();
void PlaceEditVideoWindow(const UIShell& shell);
