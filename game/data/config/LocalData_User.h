#pragma once
// The player's starting values, limits, ad rewards and the gold prices of the aid upgrades.
#include "core/LocalDataBase.h"

class LocalData_User : public LocalDataSingleton<LocalData_User> {
  public:
    // The full number of lives; a match sets it to its stage's lives, which caps every gain of lives.
    static inline int Default_HP = 5;
    static inline int Default_Phy = 20;
    static inline int MaxHPLimit = 7;

    static constexpr int Default_RegretBall = 2;
    static constexpr int Default_Telescope = 2;
    static constexpr int Default_MainBallTelescope = 0;
    static constexpr int Default_FreeBall = 0;
    static constexpr int Limit_Phy = 20;
    static constexpr int AdsAddPhy = 5;
    static constexpr int AdsAddLine = 5;
    static constexpr int AdsAddRegretBall = 5;
    static constexpr int AdsAddHP = 5;
    static constexpr int AdsAddGold = 30000;
    static constexpr int AdsAddDiamonds = 30;
    static constexpr int AdsAddTime = 1;
    static constexpr int PhyRecoveryTime = 1800;
    static constexpr int RefreshRestartMaxCount = 65530;
    static constexpr int RefreshHpMaxCount = 3;
    static constexpr int SurplusAdsLimit = 5;
    static constexpr int Default_ChallengeMaxCount = 3;
    static constexpr int AdsAddConTime = 3;
    static constexpr int RefreshChallengeMaxCount = 3;
    static constexpr int DiamondsBuyTime = 1;
    static constexpr float InitLine = 4.5f;
    static constexpr float SubLine = 0.3f;
    static constexpr float CriticalValueLine = 1.5f;
    static constexpr int ResetMeetingNum = 5;
    static constexpr int AdsAddChallenegTicket = 2;
    static constexpr int AIChallengeGetPoint = 1500;
    static constexpr int RefleashTreasureChestTime = 5;
    static constexpr int Limit_Telescope = 99;
    static constexpr int Limit_MainBallTelescope = 5;
    static constexpr int Limit_TelescopeLv = 20;
    static constexpr int Limit_MainBallTelescopeLv = 20;
    static constexpr int Limit_HPLv = 5;
    static constexpr int Limit_RegretBallLv = 9;
    static constexpr int Limit_FreeBallLv = 9;
    static constexpr int OpenBossNeedStageID = 14;

    // Making the singleton sets the three values above to their starting values.
    LocalData_User() {
        Default_HP = 5;
        Default_Phy = 20;
        MaxHPLimit = 7;
    }

    // No table.
    void Init() override {}

    static int Limit_MaxHP() { return Default_HP; }
    // The player's regret-ball level + 99.
    static int Limit_RegretBall();
    // The player's free-ball level + 1.
    static int Limit_FreeBall();

    // Gold to raise an aid from level lv; a level outside the listed range takes the last price.
    static int GetTelescopeUpLvNeedGold(int lv);
    static int GetMainBallTelescopeUpLvNeedGold(int lv);
    static int GetHPUpLvNeedGold(int lv);
    static int GetRegretBallUpLvNeedGold(int lv);
    static int GetFreeBallUpLvNeedGold(int lv);
};
