#pragma once
// The catalogue of analytics events: one method per event, each building a map of texts (install
// id, time, optional level id and attributes, and the summary "smsg"), writing its log line on the
// event-tracking channel and handing the event to AnalyticsSDK.
//
// The "uid" of every event is the install id the engine keeps in the data folder, never a hardware
// id. Once-only events keep their marker (event id + id, value 1) in the preferences store.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/SingletonBase.h"
#include "engine/core/OrderedMap.h"

class AnalyticsTools : public SingletonBase<AnalyticsTools> {
  public:
    using EventValues = engine::OrderedMap<std::string, std::string>;

    // The reusable text builder of "smsg" and of once-only marker keys.
    std::string sBuilder;

    // {"uid", "time", "smsg"}.
    void OnEvent(const std::string& eventType);
    // {"uid", "levelid" = id, "time", "smsg"}.
    void OnEvent(const std::string& eventType, const std::string& id);
    // The caller's map, then "uid" and "time" (an existing one is overwritten in place), then "smsg".
    void OnEvent(const std::string& eventType, EventValues data);
    // Like OnEvent(eventType, id), sent only the first time on this device for eventId + id: the
    // marker eventId + id (value 1) is kept in the preferences store.
    void OnEventWithDistinct(const std::string& eventId, const std::string& id);

    // "smsg" of a map: each entry as key + ":" + value + "and".
    std::string Summary(const EventValues& values);

    // ---- gameplay events ("n_"); ids are node ids unless named otherwise ----
    void OnEventLogIn();
    void OnEventLoadLevelFinished(const std::string& nodeID);
    // The star-0 events take a stage id (lost on lives) or a node id (AI report).
    void OnEventLevelFirststar0(const std::string& id);
    void OnEventLevelFirststar1(const std::string& id);
    void OnEventLevelFirststar2(const std::string& id);
    void OnEventLevelFirststar3(const std::string& id);
    void OnEventLevelStar0(const std::string& id);
    void OnEventLevelStar1(const std::string& id);
    void OnEventLevelStar2(const std::string& id);
    void OnEventLevelStar3(const std::string& id);
    void OnEventLevelRestart(const std::string& nodeID);
    void OnEventLevelClearance(const std::string& stageID);
    void OnEventLevelDeath(const std::string& stageID);
    void OnEventLevelMainInBag(const std::string& nodeID);
    void OnEventAiLose(const std::string& nodeID);
    void OnEventAiSuccess(const std::string& nodeID);
    void OnEventLevelconsume(const std::string& stageID);
    void OnEventNotargetBallInBag(const std::string& stageID);
    void OnEventGamble();
    void OnEventOpenShop();
    void OnEventBuyClub(const std::string& cueID);
    void OnEventBuyTrailing(const std::string& trailID);
    void OnEventBuyTools(const std::string& productID);
    void OnEventAdsRevive(const std::string& stageID);
    void OnEventAdsBuyDiamond();
    void OnEventAdsBuyPhysicalStrength();
    void OnEventOnlineRewards(const std::string& bonusID);
    void OnEventFirstZodiac(const std::string& constellationID);
    void OnEventTotalzodiac(const std::string& constellationID);
    void OnEventClearanceZodiac(const std::string& stageID);
    void OnEventFirstDiamondMuseum(const std::string& bossEntryID);
    void OnEventTotalDiamondMuseum(const std::string& bossEntryID);
    void OnEventFirstClearAnceDiamondMuseum(const std::string& stageID);
    void OnEventTotalClearanceDiamondMuseum(const std::string& stageID);
    void OnEventTotalClearanceLoginGiftBag(const std::string& chestItemID);
    void OnEventAdsXingZuoPlayAgain(const std::string& stageID);
    void OnEventRewardLose(const std::string& id);
    void OnEventBuyTable(const std::string& id);
    void OnEventBuyTaiNi(const std::string& id);
    void OnEventAdsDoubleReward(const std::string& id);

    // ---- meta-game events ("mix_"); stageID is the node id of the stage in play ----
    void OpenChestPanel();
    void OpenTaskPanel();
    void AddPhyByADS();
    void OpenChestNoADS(int chestID);
    void OpenChestADS(int chestID);
    void OpenChestTotalADS(int chestID);
    void AutoGetCue(int cueID);
    void GetTaskReward(int taskID);
    void DayRewardWindowGetDoubleReward();
    void ADSGetChallengeTicket();
    void WatchAds();
    void ExitStage(const std::string& stageID);
    void ButtonSwitchTargetBall(const std::string& stageID);
    void ButtonTelescope(const std::string& stageID);
    void ButtonRegretBall(const std::string& stageID);
    void OpenAimingPoin(const std::string& stageID);
    void UseRollerCtl(const std::string& stageID);
    void PowerOff(const std::string& stageID, float power);
    void LevelGamble(const std::string& stageID, bool isWin);
    void RewardDoubleADS(const std::string& stageID);
    void BuyRegretBall();
    void BuyTelescope();
    void ButtonNextStage(const std::string& stageID);

    // Nothing in the game sends these; they belong to the catalogue all the same.
    void OpenBuildPanel();
    void OpenStagePanel();
    void OpenBueutyPanel();
    void OpenBagPanel();
    void OpenMettingPanel();
    void AddHappyValueByADS();
    void AddDiamondsByADS();
    void DailyReportNoAds();
    void DailyReportAds();
    void OpenMettingPanelInBeauty();
    void OpenChestPanelInBeauty();
    void OpenFightWindow();
    void OpenChallengeWindow();
    void OpenPointShop();
    void SelectAnotherADS();
    void DailyReport(float happyValue, float diamond);
    void UnlockScene(int sceneID);
    void SelectSceneToggle(int sceneID);
    void BuildItem(int itemID, int itemNum);
    void BuildAdsItem(int itemID, int itemNum);
    void LevelUpItem(int itemID, int itemLevel);
    void SelectItem(int itemID);
    void ComposeBeauty(int beautyID);
    void ChallengeBeauty(int beautyID);
    void ChallengeBeautySuccess(int beautyID);
    void ChallengeBeautyFail(int beautyID);
    void GivingGifts(int beautyID, int giftID);
    void BeautyGiftByGold(int beautyID, int giftID);
    void BeautyGiftByAds(int beautyID, int giftID);
    void LevelUpBeauty(int beautyID, int level);
    void OpenBeautyChest(int beautyID, int boxIndex);
    void BuyTreasureChestByADS(int chestID);
    void ReduceCDByADS(int chestID);
    void BuyDiamondByAds();
    // "mix_PassGuide" from "GuideNum,GuideStep"; any other text sends nothing and logs an error.
    void RecordGuide(const std::string& GuideInfo);

  private:
    using Attributes = std::initializer_list<std::pair<std::string_view, std::string>>;

    void Send(const std::string& eventId, EventValues& values);
    // The four forms with their log line ("" for none).
    void Plain(std::string_view eventId, std::string_view log);
    void Level(std::string_view eventId, const std::string& id, std::string_view log);
    void Once(std::string_view eventId, const std::string& id, std::string_view log);
    void Attrs(std::string_view eventId, Attributes attributes, std::string_view log);
};
