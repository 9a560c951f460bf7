/*
 * Supplies the strings that name notifications, for use by both sender and listener. The View
 * finds observers by exact, case-sensitive text, so a listener registered under the literal
 * LEVELUP would miss a notification sent as LevelUp.
 */
#pragma once
// The names of the framework notifications.
#include <string>

// Inline static members give the whole program one copy of each string, however many files include
// this header.
struct GameMessages {
    static inline const std::string NORMALSTAGEWIN = "NormalStageWin";
    static inline const std::string NORMALSTAGELOSE = "NormalStageLose";
    static inline const std::string REWARDSTAGEWIN = "RewardStageWin";
    static inline const std::string NORMALSTAGEPREFECT = "NormalStagePrefect";
    static inline const std::string NORMALSTAGEEND = "NormalStageEnd";
    static inline const std::string NODEFINISHED = "NodeFinished";
    static inline const std::string NODEACTIVED = "NodeActived";
    static inline const std::string BUILDINGKICKWIN = "BuildingKickWin";
    static inline const std::string GETGOLDMAN = "GetGoldMan";
    static inline const std::string LOGIN = "Login";
    static inline const std::string SIGN = "Sign";
    static inline const std::string WATCHAD = "WatchAD";
    static inline const std::string USEITEM = "UseItem";
    static inline const std::string ALLCOMBO = "AllCombo";
    static inline const std::string TARGETBALLINTOBAG = "TagetBallIntoBag";
    static inline const std::string LEVELUP = "LevelUp";
    static inline const std::string GOLDBALLINTOBAG = "GoldBallIntoBag";
    static inline const std::string XINGZUOSTAGESTART = "XingzuoStageStart";
};
