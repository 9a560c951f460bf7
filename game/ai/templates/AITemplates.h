#pragma once
// The object templates of the duel, built in code: a slot of the group-ball rows, the turn tip, the
// group tip and the result window.
namespace AITemplatePaths {
inline constexpr const char* BallSlot = "GameWindow/ballSlot";
inline constexpr const char* AIChangeTurn = "GameWindow/AIChangeTurn";
inline constexpr const char* ColorShowWindow = "GameWindow/colorShowWindow";
inline constexpr const char* AIReporter = "GameWindow/AIReporter";
}  // namespace AITemplatePaths

void RegisterAITemplates();
