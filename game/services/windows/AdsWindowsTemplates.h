#pragma once
// The object templates of the ad reward windows, built in code under "GameWindow/" + class name,
// and the placing of the two pre-placed ones under the canvas.
//
// Each window: a root stretched over the screen with its CanvasGroup (cg) and a dimmed backdrop that
// takes every tap, and a centred "Panel" holding its texts and buttons.
#include <string_view>

struct UIShell;

namespace AdsWindowPaths {
inline constexpr std::string_view AdsAddRewardWindow = "GameWindow/AdsAddRewardWindow";
inline constexpr std::string_view AdsAddGoldWindow = "GameWindow/AdsAddGoldWindow";
inline constexpr std::string_view AdsAddHPWindow = "GameWindow/AdsAddHPWindow";
inline constexpr std::string_view AdsAddRegretBallWindow = "GameWindow/AdsAddRegretBallWindow";
}  // namespace AdsWindowPaths

void RegisterAdsWindowTemplates();

// Makes the gold and lives windows, hidden, under the shell's canvas just below its window container
// in drawing order, and hands them to UIMgr (adsAddGoldWindow, adsAddHPWindow).
void PlaceAdsWindows(const UIShell& shell);
