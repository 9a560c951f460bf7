#pragma once
// The game's scenes: start-up, then the main scene where the game stays.
inline constexpr const char* kLoadingSceneName = "Loading";
inline constexpr const char* kMainSceneName = "01_Main";
// The first-run set-up wizard; nothing in the game opens it (billiards --wizard does).
inline constexpr const char* kAvatarSceneName = "00_Avatar";
