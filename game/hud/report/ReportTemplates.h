#pragma once
// The templates of the match's report windows, built in code, their placing under the canvas, and
// the frame both reports share (the three-star report builds on it).
#include <string>
#include <string_view>

#include "engine/core/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
}  // namespace engine::ui

struct UIShell;
class ReportWindowBase;

namespace ReportPaths {
inline constexpr std::string_view ReportWindow = "GameWindow/ReportWindow";
inline constexpr std::string_view FrontReportWindow = "GameWindow/FrontReportWindow";
inline constexpr std::string_view RegretBallWindow = "GameWindow/RegretBallWindow";
inline constexpr std::string_view NoAwardWindow = "GameWindow/NoAwardWindow";
}  // namespace ReportPaths

void RegisterReportTemplates();
// The normal report and the all-combo overlay, hidden, under the shell's canvas; handed to UIMgr
// (ReportWindow, frontReportWindow).
void PlaceReportWindows(const UIShell& shell);

// A report's frame: a backdrop over the screen and the navy panel, the window's canvas group and entry
// animation, the row of reward slots with its "received before" mark and the all-combo badge, and the
// player bar (title, level, experience and its gain, the level-up flash).
struct ReportFrame {
    engine::GameObject* root;
    engine::Transform* panel;
};
ReportFrame BuildReportFrame(const std::string& name, ReportWindowBase& window);
// A centred row that lays its children out side by side at their own sizes.
engine::Transform* ReportRow(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                             engine::Vector2 position, float spacing);
// A button of a report's bottom row.
engine::ui::Button* ReportButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                 const engine::Color& color, const std::string& label);
