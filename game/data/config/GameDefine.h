/*
 * Maps popup names to template paths, so that window code refers to a constant instead of
 * repeating the string. There are only values here: loading a template and showing it is left to
 * the code that uses them. The first path segment is the resource folder, and the rest must match
 * the template's name exactly.
 */
#pragma once
// Resource paths of the popup window templates.
#include <string>

class GameDefine {
  public:
    static inline const std::string PopupWindow_NormalStarStage = "Maps/normalThreeStarStageWindow";
    static inline const std::string PopupWindow_NormalStage = "Maps/PopupWindowNormalStage";
    static inline const std::string PopupWindow_AIStage = "Maps/AIBossStageWindow";
    static inline const std::string PopupWindow_BuildingGambling = "Maps/PopupWindowBuildingGambling";
    static inline const std::string PopupWindow_BoxBonus = "Maps/RewardsWindow";
    static inline const std::string PopupWindow_Lucky = "Maps/RingModeWindow";
    static inline const std::string PopupWindow_LuckyFailed = "Maps/RingModeFailedWindow";
    static inline const std::string PopupWindow_Levelup = "Maps/LevelUpWindow";
    static inline const std::string PopupKoR1Window_Win = "Maps/PWKoRWin1Windows";
    static inline const std::string PopupKoR2Window_Win = "Maps/PWKoRWin2Windows";
    static inline const std::string PopupBuildList = "Town/BuildList";
    static inline const std::string PopupGetOffLineReward = "Town/GetRewards";
    static inline const std::string PopupGetShopItem = "Shop/getItem";
    static inline const std::string PopupBuildingPreview = "Town/BuildingView";
    static inline const std::string PopupTimeRewardWindow = "GameWindow/TimeRewardWindow";
    static inline const std::string DayRewardWindow = "GameWindow/DayRewardWindow";
    // The treasure windows have their own entries even where the template is shared with a stage
    // window.
    static inline const std::string PopupTreasure = "Maps/PWTreasureWindow";
    static inline const std::string PopupBossTreasure = "Maps/PWBossWindow";
    static inline const std::string PopupTreaserReport = "GameWindow/TreasureReport";
    static inline const std::string PopupTreasureBox = "GameWindow/Box";
    static inline const std::string PopupOnlineBonusExtra = "GameWindow/DoubleWindow";
    // The same template as PopupWindow_NormalStarStage. The two are separate literals, so moving
    // the template means editing both.
    static inline const std::string PopupNormalStarTreasure = "Maps/normalThreeStarStageWindow";
    // The same template as PopupWindow_AIStage, again as a second literal to keep in step.
    static inline const std::string PopupAITreasure = "Maps/AIBossStageWindow";
};
