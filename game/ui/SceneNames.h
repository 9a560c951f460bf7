#pragma once
// The game's two scenes: start-up, then the main scene where the game stays.
inline constexpr const char* kLoadingSceneName = "Loading";
inline constexpr const char* kMainSceneName = "01_Main";
