#pragma once
// The owner of the player's two saved records: the settings record UserData ("UserData_1.0") and the
// progress record PlayerData ("PlayerData_1.0"), both one JSON text in the preferences store. Load
// reads or creates them; every operation that changes a record writes it whole and flushes the
// store before it returns, and announces the change with its PO_ event. Wallet operations pass on to
// the wallet scripts (Knapsack, LuaTools) and apply the store's limits to the wallet's counts.
//
// Main thread only. Before the first Load both records are null and every operation logs an error
// and does nothing (getters give 0 / false).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/PlayerData.h"
#include "data/PlayerDataTypes.h"
#include "data/UserData.h"
#include "data/config/ActivityConfig.h"
#include "engine/core/DateTime.h"
#include "engine/core/OrderedMap.h"
#include "stages/config/StageType.h"

class UserDataMgr {
  public:
    static constexpr std::string_view Version = "1.0";
    static std::string UserDataKey() { return "UserData_" + std::string(Version); }
    static std::string PlayerDataKey() { return "PlayerData_" + std::string(Version); }

    static constexpr int NodeCount = 200;          // normal nodes 1..200 of NodeAllComboList
    static constexpr int ConstellationCount = 12;  // constellation stages 1..12
    static constexpr int DiceRecordLimit = 8;
    static constexpr int FirstBossStageID = 10001;

    UserDataMgr() = delete;

    // ---- records, load and save ----
    static const std::shared_ptr<::UserData>& UserData();
    static void SetUserData(std::shared_ptr<::UserData> data);
    static const std::shared_ptr<::PlayerData>& PlayerData();
    static void SetPlayerData(std::shared_ptr<::PlayerData> data);

    // Reads both records (creating and saving defaults for a missing or unreadable one; an unreadable
    // text is first kept under "<key>.unreadable-<stamp>"), installs the store's hooks and raises
    // PlayerInfoInitFinish. Needs LocalData_Ranking and LocalData_Map initialised.
    static void Load();
    static void Save_PlayerData();
    static void Save_UserData();
    // The hooks through which the scripts' entry points and the configuration singletons reach the
    // store (the first Load of a run installs them; they read whatever record is current).
    static void InstallHooks();

    // ---- settings ----
    static void SetVolumeBGM(float n);
    static void SetVolumeSE(float n);
    static void SetUIOperateType(::OperateType t);

    // First-time set-up of table, room and cloth; nothing once Init is set.
    static void InitPlayerData(int cueID, int tableID, int fieldID, int tainiID);

    // ---- wallet and in-match aids ----
    // Gold from play is not granted while the match holds a reward stage replayed below the player's
    // progress or an AI stage already won with three stars. paidOrAd: gold bought or earned by an ad,
    // which the rule never holds back. Spending (n < 0) always goes through.
    static void AddGold(int64_t n, bool paidOrAd = false);
    static double GetGold();
    static void AddDiamonds(int64_t n);
    static double GetDiamonds();
    static void AddPhy(int n);
    static int GetPhy();
    static void SetLastReplyPhyTime(engine::DateTime t);
    static void AddRegretBall(int n);
    static void AddTelescope(int n);
    static void AddMainBallTelescope(int n);
    static void AddFreeBall(int n);
    static void UseFreeBall(bool isFree);
    static void AddHP(int n);
    static void SetHP(int n);
    static void AddBossTicket(int64_t n);
    static void UpLv_Telescope();
    static void UpLv_MainBallTelescope();
    static void UpLv_HP();
    static void UpLv_RegretBall();
    static void UpLv_FreeBall();

    // ---- normal stages, map scenes and world map ----
    static void SetNormalStageProgress(int n);
    static void SetNormalStar(int stageID, int star);
    static int GetNormalStar(int stageID);
    static void SetNormalStarStageAllCombo(int stageID, bool isAllCombo);
    static bool GetNormalStarStageIsAllcombo(int stageID);
    static void SetNodeAllComboList(int stageID, bool IsAllCombo);
    static bool GetNodeIsAllCombo(int StageID);
    static void AddReceiveStagePassReward(StageType type, int stageID);
    static bool IsReceiveStagePassReward(StageType type, int stageID);
    static bool AddCup(int stage);
    static void AddIntoSpecialStage(int id);
    static void AddGetFreeBallStage(int id);
    static void SetNowCountryID(int id);
    static void AddUnlockCityID(int id);
    static void ChangeNowSceneId(int num);
    static void ChangeUnlockSceneId();
    static void SetSceneChangeTrue();
    static void SetSceneChangeFalse();
    static void SetUnLockBoss();
    // Shows the scene-change tip of a newly unlocked map scene (the map installs it): the new
    // NowSceneId and whether the tip is turned by half a turn (GotoNextScene).
    using SceneChangeTip = std::function<void(int nowSceneId, bool gotoNextScene)>;
    static void SetSceneChangeTip(SceneChangeTip tip);
    static bool HasSceneChangeTip();

    // ---- boss stages ----
    static void SetBossStar(int bossID, int star);
    static int GetBossStar(int bossID);
    static int GetBossTotalStar();
    static void AddReceiveBossReward(int bossID, int star);
    static bool BossRewardIsReceive(int bossID, int star);
    static void AddReceiveBossChest(int chestID);
    static int GetLastReceiveBossChestID();
    static void AddBossUnlockPrompt(int bossId);
    static void SetBossUnlockStage(int bossId);
    static void SetUnlockBossStageTrue();
    static void SetUnlockBossStageFalse();
    static void SetBOSSIcon(const std::string& icon);
    static void SetBOSSCue(const std::string& cue);

    // ---- AI duels ----
    static void SetAIStageUID(int id);
    static void SetAIStageStar(int AIStageID, int isGetStar);
    static int GetAIStar(int AIStageID);
    static void SetISTurnPlayerHit(bool b);

    // ---- constellation stages ----
    static void SetConstellList(int StageID, bool flag);
    static bool GetConstellList(int StageID);
    static void SetRewardConstellList(int StageID);
    static bool GetRewardConstellList(int StageID);
    static void SetNowConstellationSatageID(int id);
    static void SetNowOpenZXStageID(int id);
    static void SetOpenConstellation();
    static void SetAllStageOK();
    static void SetIsSpecialStageFailTrue();
    static void SetIsSpecialStageFailFalse();
    static void AddChallengeTime(int time);
    static void SetLastLoginTime();
    static int GetNowChallengeCount();
    static void SetLastChallengeConstellationTime();
    static engine::DateTime GetLastChallengeConstellationTime();
    static void SetAlreadyChallengeConstellation();
    static bool GetAlreadyChallengeConstellation();

    // ---- daily ad-refresh counters ----
    static void CheckConAdsRefreshDic();
    static int GetCurrentAdsRefreshCount(ConAdsRefreshType type);
    static int GetAvailableAdsRefreshCount(ConAdsRefreshType type);
    static void AddAdsRefreshCount(ConAdsRefreshType type);
    static void UpdateAdsRefreshCount(ConAdsRefreshType type);
    static void AdsAddTime(int64_t n);
    static void PlayerAgain();

    // ---- collection ----
    static bool AddCue(int cueID);
    static void SetCue(int cueID);
    static void AddCueFragment(int id, int64_t num);
    static bool AddTable(int tableID);
    static void BuyTable(int tableID);
    static void SetTabel(int tableID);
    static void AddField(int fieldID);
    static void SetField(int fieldID);
    static void AddTaini(int tainiID);
    static void SetTaini(int tainiID);
    static void AddTrailing(int trailingID);
    static void SetTrailing(int trailingID);
    static void AddCuePrompt(int cueID);
    static void AddTablePropmt(int tableID);
    static void SetNewCuePrompt(bool isShow);
    static void SetNewTablePrompt(bool isShow);
    static void AddOpenUI(UIType uiType);
    // A bag grant of itemID (Knapsack): an equipment item of the item table (cue, table, trail, cloth)
    // also becomes owned; a table item is recorded as bought too. Other items and num <= 0: nothing.
    static void OnBagItemGranted(int itemID, int64_t num);

    // ---- reward records ----
    static void ReceiveWeekLoginReward(int day);
    // A login reward is left to take today: fewer days taken than the reward table has rows, and the
    // last one taken on an earlier calendar day.
    static bool IsCanReceiveWeekLoginReward();
    static void SetDiceRewardPool(const engine::OrderedMap<DiceRewardPoolType, WholeDefine::KeyValue>& pool);
    static void AddDiceRecord(const std::vector<int>& points);
    static void AddChallengeDiceRecord(const std::vector<int>& points);
    static void ClearChallengeDiceRecord();
    static void SetNowDiceCount(int count);
    static void SetNextBreakCount(int count);
    static void AddBuildingChallengeCount(int buildingID);
    static int GetBuildingChallengeCount(int buildingID);
    static void SetProductionRankingIndex(int ranking);

    // ---- tutorial, feature and mode flags ----
    static void AddGuideStep(GuideStep step);
    static void SetPassShopGuide();
    static void SetPassAwardGuide();
    static void SetPassBossGuide();
    static void SetPassXingZuoGuide();
    static void SetPassGamblingGuide();
    static void PassGameStartGuide();
    static void SetIntoStage1();
    static void SetStageEditorIsTrue();
    static void SetStageEditorIsFalse();
    static void ResertGameSetCameraTrue();
    static void ResertGameSetCameraFalse();

  private:
    // The current progress record, or null (logged with what) before the first load.
    static ::PlayerData* Record(const char* what);
    static ::UserData* Settings(const char* what);
    // At least 24 hours of local clock time lie between t and now.
    static bool ADayHasPassed(const engine::DateTime& t);
    static void SetBestStar(engine::OrderedMap<int, int>& dict, std::vector<int>& list, int id, int star);
    static std::vector<bool>* ConstellationFlags(std::vector<bool>& list, int stageID, const char* what);
};
