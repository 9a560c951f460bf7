/*
 * Holds the path strings under which the map's templates are registered and requested, so that
 * both sides share one spelling. The members are inline statics, so the header can be included
 * anywhere without a separate definition.
 */
#pragma once
// The resource paths of the map's templates.
#include <string>

struct MapTemplatePaths {
    static inline const std::string Map = "Maps/Map";
    static inline const std::string StageNode = "Maps/StageNode";
    static inline const std::string TreasureNode = "Maps/TreasureNode";
    static inline const std::string BossNode = "Maps/BossNode";
    // The path begins with a small letter here, unlike the constant's name, and so does
    // NormalThreeStarStageWindow below; keep the spelling when copying either.
    static inline const std::string RewardStageNode = "Maps/rewardStageNode";
    static inline const std::string AINode = "Maps/AINode";
    static inline const std::string NormalStarNode = "Maps/NormalStarNode";
    static inline const std::string PopupWindowNormalStage = "Maps/PopupWindowNormalStage";
    static inline const std::string NormalThreeStarStageWindow = "Maps/normalThreeStarStageWindow";
    static inline const std::string AIBossStageWindow = "Maps/AIBossStageWindow";
    static inline const std::string PWTreasureWindow = "Maps/PWTreasureWindow";
    static inline const std::string PWBossWindow = "Maps/PWBossWindow";
    static inline const std::string TreasureReport = "GameWindow/TreasureReport";
    static inline const std::string Box = "GameWindow/Box";
    static inline const std::string RewardsWindow = "Maps/RewardsWindow";
    static inline const std::string BonusItem = "Maps/BonusItem";
    static inline const std::string LevelUpWindow = "Maps/LevelUpWindow";
    static inline const std::string GetGoldPerson = "Prefabs/UIeffect/GetGoldPerson";
    // A prefix and not a full path: it keeps its trailing slash because RegisterMapTemplates
    // appends the crossing's name, giving for example "Maps/StageCross/StageCross1".
    static inline const std::string StageCrossFolder = "Maps/StageCross/";
    static inline const std::string ItemSlot = "Maps/GameItemSlot";
    static inline const std::string CountryRow = "Maps/CountryRow";
};
