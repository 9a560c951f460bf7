#pragma once
// The enumerations and small records the saved progress record is made of: tutorial steps, in-match
// buttons, the daily ad-refresh counters.
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/json/JsonRecord.h"

// Tutorial steps; saved as numbers. SendGift shares its number with Stage10.
enum class GuideStep : int32_t {
    None = 0,
    FirstIntoStage = 10,
    GetTelescope = 12,
    ClickCueBtn = 20,
    SelectCue = 21,
    RegretBall = 30,
    RegretBallCultivate = 40,
    GoldBallTips = 50,
    DiamondsBallTips = 51,
    Challenge = 60,
    RingInfo = 61,
    UseLineItem = 62,
    IntoStage1 = 200,
    IntoStage5 = 260,
    IntoStage5SpeedUp = 300,
    IntoShop = 500,
    OpenAwardWindow = 600,
    OpenBossWindow = 700,
    IntoGambling = 800,
    OpenSpecialStageWindow = 801,
    Stage1 = 1001,
    Stage2 = 1002,
    Stage3 = 1003,
    Stage4 = 1004,
    Stage6 = 1006,
    Stage8 = 1008,
    Stage11 = 1011,
    Stage12 = 1012,
    Stage13 = 1013,
    Stage18 = 1018,
    Stage21 = 1021,
    Stage22 = 1022,
    SpecialStage1 = 2001,
    WorldMap_Challenge = 3000,
    WorldMap_Building = 3001,
    WorldMap_Boss = 3002,
    WorldMap_Select = 4000,
    MeetingBeauty = 5000,
    Stage10 = 5500,
    BoxGuide = 5700,
    SendGift = 5500,
    RewardStageGuide = 6000,
    AIStageRule = 7000,
    SendGiftGuide = 8000,
    ChallengeGuide = 9000,
    GuessGuide = 10000,
};

// The in-match buttons that are revealed one by one; saved as numbers.
enum class UIType : int32_t {
    FreeBallItem = 10,
    Telescope = 20,
    SetCue = 30,
    Point = 40,
    Prodiction = 50,
    RegretBall = 60,
    Cultivate = 70,
};

enum class ConAdsRefreshType : int32_t { refresh_challenge = 0, refresh_restart = 1, refresh_hp = 2 };
ENGINE_JSON_ENUM(ConAdsRefreshType, refresh_challenge, refresh_restart, refresh_hp)

// One daily ad-refresh counter.
class ConAdsRefreshData {
  public:
    ConAdsRefreshData() = default;
    ConAdsRefreshData(int max, int current) : maxRefreshCount(max), currentRefreshCount(current) {}

    int maxRefreshCount = 0;
    int currentRefreshCount = 0;
    engine::DateTime lastRefreshTime = engine::Clock::Now();

    ENGINE_JSON_RECORD(ConAdsRefreshData, maxRefreshCount, currentRefreshCount, lastRefreshTime)
};
