/*
 * Turns gameplay moments into analytics events: each event method picks an event id and a log text
 * and hands them to a helper. Plain adds no data, Level adds an id, Once does the same but a
 * single time per id, and Attrs adds named attributes. The helpers write the tracking log and go
 * on to OnEvent or OnEventWithDistinct, which add the device id and the time; Send then adds a
 * summary and passes the map to the AnalyticsSDK instance, which must have woken before. Summary
 * and OnEventWithDistinct share the buffer sBuilder, so its content does not outlast a call to
 * either.
 */
#include "services/AnalyticsTools.h"

#include "core/DebugTools.h"
#include "core/TimeTools.h"
#include "engine/core/Log.h"
#include "engine/sdk/SystemInfo.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "services/AnalyticsKeyConstants.h"
#include "services/AnalyticsSDK.h"

namespace {

// Builds the payload used by Level and Once. The id goes under "levelid" whatever it stands for,
// so a cue, product or chest item id also arrives under that key.
AnalyticsTools::EventValues LevelValues(const std::string& id) {
    AnalyticsTools::EventValues values;
    values["uid"] = engine::SystemInfo::deviceUniqueIdentifier();
    values["levelid"] = id;
    values["time"] = TimeTools::Instance().GetCurrentTime();
    return values;
}

// An empty text means the event has no log line; many event methods pass "" for this.
void TrackingLog(std::string_view line) {
    if (!line.empty()) DebugTools::Log(DebugLogType::EventTracking, line);
}

// A string_view does not convert to std::string by itself, and OnEvent takes its event id as a
// std::string.
std::string Id(std::string_view id) {
    return std::string(id);
}

// Text of a float as the scripts and the analytics expect it ("35", "12.5").
std::string FloatText(float value) {
    return engine::text::FormatNumber(value);
}

}  // namespace

// Joins the entries in the map's order as key, colon, value and "and", the last entry included:
// uid "U" and time "T" give "uid:Uandtime:Tand". An empty map gives an empty text.
std::string AnalyticsTools::Summary(const EventValues& values) {
    // The buffer still holds the previous summary, or a marker of OnEventWithDistinct, until it is
    // cleared here.
    sBuilder.clear();
    for (const auto& [key, value] : values) {
        sBuilder += key;
        sBuilder += ":";
        sBuilder += value;
        sBuilder += "and";
    }
    return sBuilder;
}

// The last step of every event. It adds "smsg" to the caller's own map, so a map sent a second
// time would carry its old summary inside the new one.
void AnalyticsTools::Send(const std::string& eventId, EventValues& values) {
    // The right side of the assignment is evaluated first, so the summary is built before the
    // "smsg" entry exists and does not contain itself.
    values["smsg"] = Summary(values);
    AnalyticsSDK* sdk = AnalyticsSDK::Instance();
    // Null while no AnalyticsSDK is alive. The event is not queued for later.
    if (!sdk) {
        engine::Log::Warningf("No analytics wrapper is running; the event {} is dropped", eventId);
        return;
    }
    sdk->OnEvent(eventId, values);
}

void AnalyticsTools::OnEvent(const std::string& eventType) {
    EventValues values;
    values["uid"] = engine::SystemInfo::deviceUniqueIdentifier();
    values["time"] = TimeTools::Instance().GetCurrentTime();
    Send(eventType, values);
}

// The id lands under "levelid"; attributes with names of their own need the overload that takes a
// map.
void AnalyticsTools::OnEvent(const std::string& eventType, const std::string& id) {
    EventValues values = LevelValues(id);
    Send(eventType, values);
}

// The device id and the time are written after the caller's entries, so they replace values given
// under the keys "uid" and "time". data is a copy, so the caller's map stays as it was.
void AnalyticsTools::OnEvent(const std::string& eventType, EventValues data) {
    data["uid"] = engine::SystemInfo::deviceUniqueIdentifier();
    data["time"] = TimeTools::Instance().GetCurrentTime();
    Send(eventType, data);
}

// Sends an event a single time per pair of event id and id. The marker is the two texts joined,
// such as "n_firstzodiac3" for id "3"; it is kept in the player prefs, so it also holds in later
// sessions. A repeated call returns before Send.
void AnalyticsTools::OnEventWithDistinct(const std::string& eventId, const std::string& id) {
    EventValues values = LevelValues(id);
    sBuilder.clear();
    sBuilder += eventId;
    sBuilder += id;
    // The copy is needed: Send calls Summary, which clears and refills sBuilder, so the buffer no
    // longer holds the marker when SetInt runs.
    const std::string marker = sBuilder;
    if (engine::PlayerPrefs::HasKey(marker)) return;
    Send(eventId, values);
    engine::PlayerPrefs::SetInt(marker, 1);
    // Writes the marker out at once instead of waiting for the next regular save, which a killed
    // game would not reach.
    engine::PlayerPrefs::Save();
}

// The log line comes first, so it appears even when Send drops the event.
void AnalyticsTools::Plain(std::string_view eventId, std::string_view log) {
    TrackingLog(log);
    OnEvent(Id(eventId));
}

// Repeats are not filtered: the same id sends one event per call.
void AnalyticsTools::Level(std::string_view eventId, const std::string& id, std::string_view log) {
    TrackingLog(log);
    OnEvent(Id(eventId), id);
}

// The log line is written before the marker is checked, so it appears at every call, also when the
// event itself was sent long ago.
void AnalyticsTools::Once(std::string_view eventId, const std::string& id, std::string_view log) {
    TrackingLog(log);
    OnEventWithDistinct(Id(eventId), id);
}

// Copies the attributes into a map, where a repeated key keeps its last value; OnEvent then adds
// uid and time. An empty list leaves the same payload as Plain.
void AnalyticsTools::Attrs(std::string_view eventId, Attributes attributes, std::string_view log) {
    TrackingLog(log);
    EventValues values;
    for (const auto& [key, value] : attributes)
        values[std::string(key)] = value;
    // OnEvent takes the map by value, so moving it avoids a second copy; values is not used
    // afterwards.
    OnEvent(Id(eventId), std::move(values));
}

// ---- gameplay events ----

using Keys = AnalyticsKeyConstants;

void AnalyticsTools::OnEventLogIn() {
    Plain(Keys::LOGIN, "登陆游戏");
}

// Only the first call for a node sends the event; later calls for it write just the log line.
void AnalyticsTools::OnEventLoadLevelFinished(const std::string& nodeID) {
    Once(Keys::LOADLEVELFINISHED, nodeID, "首次进入关卡");
}

// The star count is part of the event id and so of the marker: level "12" can report one star and
// later three stars, each a single time.
void AnalyticsTools::OnEventLevelFirststar0(const std::string& id) {
    Once(Keys::LEVELFIRSTSTAR0, id, "关卡首次0星");
}

void AnalyticsTools::OnEventLevelFirststar1(const std::string& id) {
    Once(Keys::LEVELFIRSTSTAR1, id, "关卡首次1星");
}

void AnalyticsTools::OnEventLevelFirststar2(const std::string& id) {
    Once(Keys::LEVELFIRSTSTAR2, id, "关卡首次2星");
}

void AnalyticsTools::OnEventLevelFirststar3(const std::string& id) {
    Once(Keys::LEVELFIRSTSTAR3, id, "关卡首次3星");
}

// The repeating counterpart of the first-star events: it counts each result, they count each level
// once.
void AnalyticsTools::OnEventLevelStar0(const std::string& id) {
    Level(Keys::LEVELSTAR0, id, "关卡0星");
}

void AnalyticsTools::OnEventLevelStar1(const std::string& id) {
    Level(Keys::LEVELSTAR1, id, "关卡1星");
}

void AnalyticsTools::OnEventLevelStar2(const std::string& id) {
    Level(Keys::LEVELSTAR2, id, "关卡2星");
}

void AnalyticsTools::OnEventLevelStar3(const std::string& id) {
    Level(Keys::LEVELSTAR3, id, "关卡3星");
}

void AnalyticsTools::OnEventLevelRestart(const std::string& nodeID) {
    Level(Keys::LEVELRESTART, nodeID, "重玩关卡");
}

// Sent once per stage, though the method's name does not say so. The joined log text is a
// temporary that lives until the call ends, long enough for the string_view parameter.
void AnalyticsTools::OnEventLevelClearance(const std::string& stageID) {
    Once(Keys::LEVELCLEARANCE, stageID, "一杆清台" + stageID);
}

void AnalyticsTools::OnEventLevelDeath(const std::string& stageID) {
    Level(Keys::LEVELDEATH, stageID, "关卡失败");
}

void AnalyticsTools::OnEventLevelMainInBag(const std::string& nodeID) {
    Level(Keys::LEVELMAININBAG, nodeID, "主球进袋");
}

void AnalyticsTools::OnEventAiLose(const std::string& nodeID) {
    Level(Keys::AILOSE, nodeID, "");
}

void AnalyticsTools::OnEventAiSuccess(const std::string& nodeID) {
    Level(Keys::AISUCCESS, nodeID, "");
}

void AnalyticsTools::OnEventLevelconsume(const std::string& stageID) {
    Level(Keys::LEVELCONSUME, stageID, "消耗了生命");
}

void AnalyticsTools::OnEventNotargetBallInBag(const std::string& stageID) {
    Level(Keys::NOTARGETBALLINBAG, stageID, "");
}

void AnalyticsTools::OnEventGamble() {
    Plain(Keys::GAMBLE, "");
}

void AnalyticsTools::OnEventOpenShop() {
    Plain(Keys::OPENSHOP, "");
}

// The cue id arrives as "levelid"; the event id alone tells that it is not a level.
void AnalyticsTools::OnEventBuyClub(const std::string& cueID) {
    Level(Keys::BUYCLUB, cueID, "");
}

void AnalyticsTools::OnEventBuyTrailing(const std::string& trailID) {
    Level(Keys::BUYTRAILING, trailID, "");
}

void AnalyticsTools::OnEventBuyTools(const std::string& productID) {
    Level(Keys::BUYTOOLS, productID, "");
}

void AnalyticsTools::OnEventAdsRevive(const std::string& stageID) {
    Level(Keys::ADSREVIVE, stageID, "");
}

void AnalyticsTools::OnEventAdsBuyDiamond() {
    Plain(Keys::ADSBUYDIAMOND, "");
}

void AnalyticsTools::OnEventAdsBuyPhysicalStrength() {
    Plain(Keys::ADSBUYPHYSICALSTRENGTH, "");
}

void AnalyticsTools::OnEventOnlineRewards(const std::string& bonusID) {
    Level(Keys::ONLINEREWARDS, bonusID, "");
}

// Reports a constellation the first time only; OnEventTotalzodiac reports it at every call under
// the same key, so the two can be compared.
void AnalyticsTools::OnEventFirstZodiac(const std::string& constellationID) {
    Once(Keys::FIRSTZODIAC, constellationID, "");
}

void AnalyticsTools::OnEventTotalzodiac(const std::string& constellationID) {
    Level(Keys::TOTALZODIAC, constellationID, "");
}

void AnalyticsTools::OnEventClearanceZodiac(const std::string& stageID) {
    Level(Keys::CLEARANCEZODIAC, stageID, "");
}

// The two entry events of this group carry a boss entry id and the two clearance events a stage
// id, all under "levelid", so entries and clearances do not match by that value.
void AnalyticsTools::OnEventFirstDiamondMuseum(const std::string& bossEntryID) {
    Once(Keys::FIRSTDIAMONDMUSEUM, bossEntryID, "");
}

void AnalyticsTools::OnEventTotalDiamondMuseum(const std::string& bossEntryID) {
    Level(Keys::TOTALDIAMONDMUSEUM, bossEntryID, "");
}

void AnalyticsTools::OnEventFirstClearAnceDiamondMuseum(const std::string& stageID) {
    Once(Keys::FIRSTCLEARANCEDIAMONDMUSEUM, stageID, "");
}

void AnalyticsTools::OnEventTotalClearanceDiamondMuseum(const std::string& stageID) {
    Level(Keys::TOTALCLEARANCEDIAMONDMUSEUM, stageID, "");
}

void AnalyticsTools::OnEventTotalClearanceLoginGiftBag(const std::string& chestItemID) {
    Level(Keys::TOTALCLEARANCELOGINGIFTBAG, chestItemID, "");
}

void AnalyticsTools::OnEventAdsXingZuoPlayAgain(const std::string& stageID) {
    Level(Keys::ADSXINGZUOPLAYAGAIN, stageID, "");
}

void AnalyticsTools::OnEventRewardLose(const std::string& id) {
    Level(Keys::REWARDLOSE, id, "");
}

void AnalyticsTools::OnEventBuyTable(const std::string& id) {
    Level(Keys::BUYTABLE, id, "");
}

void AnalyticsTools::OnEventBuyTaiNi(const std::string& id) {
    Level(Keys::BUYTAINI, id, "");
}

void AnalyticsTools::OnEventAdsDoubleReward(const std::string& id) {
    Level(Keys::ADSDOUBLEREWARD, id, "");
}

// ---- meta-game events ----

void AnalyticsTools::OpenChestPanel() {
    // The "mix_" ids from here on are written in place, not taken from AnalyticsKeyConstants.
    Plain("mix_OpenChestPanel", "打开宝箱面板");
}

void AnalyticsTools::OpenTaskPanel() {
    Plain("mix_OpenTaskPanel", "打开任务面板");
}

void AnalyticsTools::AddPhyByADS() {
    Plain("mix_AddPhyByADS", "广告增加体力");
}

// Sent as decimal text under "chestID", not "levelid": chest 3 gives "3". The next two methods
// send the same payload, so only the event id tells the three ways of opening apart.
void AnalyticsTools::OpenChestNoADS(int chestID) {
    Attrs("mix_OpenChestNoADS", {{"chestID", std::to_string(chestID)}}, "开启免费宝箱");
}

void AnalyticsTools::OpenChestADS(int chestID) {
    Attrs("mix_OpenChestADS", {{"chestID", std::to_string(chestID)}}, "开启广告宝箱");
}

void AnalyticsTools::OpenChestTotalADS(int chestID) {
    Attrs("mix_OpenChestTotalADS", {{"chestID", std::to_string(chestID)}}, "开启广告次数宝箱");
}

void AnalyticsTools::AutoGetCue(int cueID) {
    Attrs("mix_AutoGetCue", {{"cueID", std::to_string(cueID)}}, "球杆自动合成");
}

void AnalyticsTools::GetTaskReward(int taskID) {
    Attrs("mix_GetTaskReward", {{"taskID", std::to_string(taskID)}}, "领取任务奖励");
}

void AnalyticsTools::DayRewardWindowGetDoubleReward() {
    Plain("mix_DayRewardWindowGetDoubleReward", "看广告获得宝箱的双倍奖励");
}

void AnalyticsTools::ADSGetChallengeTicket() {
    Plain("mix_ADSGetChallengeTicket", "看广告获得挑战赛门票");
}

// Counts a granted rewarded ad for AdsMgr. The payload does not tell the ad's type or placement.
void AnalyticsTools::WatchAds() {
    Plain("mix_WatchAds", "观看了广告");
}

// The stage id is sent as an attribute and also ends the log text, so the log can be read without
// the payload.
void AnalyticsTools::ExitStage(const std::string& stageID) {
    Attrs("mix_ExitStage", {{"stageID", stageID}}, "关卡退出" + stageID);
}

void AnalyticsTools::ButtonSwitchTargetBall(const std::string& stageID) {
    Attrs("mix_ButtonSwitchTargetBall", {{"stageID", stageID}}, "切换目标球" + stageID);
}

void AnalyticsTools::ButtonTelescope(const std::string& stageID) {
    Attrs("mix_ButtonTelescope", {{"stageID", stageID}}, "使用延长线" + stageID);
}

void AnalyticsTools::ButtonRegretBall(const std::string& stageID) {
    Attrs("mix_ButtonRegretBall", {{"stageID", stageID}}, "悔球道具" + stageID);
}

void AnalyticsTools::OpenAimingPoin(const std::string& stageID) {
    Attrs("mix_OpenAimingPoin", {{"stageID", stageID}}, "加塞" + stageID);
}

void AnalyticsTools::UseRollerCtl(const std::string& stageID) {
    Attrs("mix_UseRollerCtl", {{"stageID", stageID}}, "使用微调杆" + stageID);
}

void AnalyticsTools::PowerOff(const std::string& stageID, float power) {
    // Converted once so that the attribute and the log agree: a power of 12.5 gives "12.5" and
    // "出杆12.5".
    const std::string text = FloatText(power);
    Attrs("mix_PowerOff", {{"stageID", stageID}, {"power", text}}, "出杆" + text);
}

void AnalyticsTools::LevelGamble(const std::string& stageID, bool isWin) {
    // The result is sent as a digit, not as "true" or "false": a win on stage "12" sends isWin "1"
    // and logs "搏一搏1,12".
    const std::string result = isWin ? "1" : "0";
    Attrs("mix_LevelGamble", {{"stageID", stageID}, {"isWin", result}}, "搏一搏" + result + "," + stageID);
}

void AnalyticsTools::RewardDoubleADS(const std::string& stageID) {
    Attrs("mix_RewardDoubleADS", {{"stageID", stageID}}, "奖励关卡广告");
}

// With no attributes the payload is uid, time and the summary.
void AnalyticsTools::BuyRegretBall() {
    Attrs("mix_BuyRegretBall", {}, "购买了悔球");
}

void AnalyticsTools::BuyTelescope() {
    Attrs("mix_BuyTelescope", {}, "购买了延长线");
}

void AnalyticsTools::ButtonNextStage(const std::string& stageID) {
    Attrs("mix_ButtonNextStage", {{"stageID", stageID}}, "点击进入了下一关" + stageID);
}

// ---- the events nothing sends ----

void AnalyticsTools::OpenBuildPanel() {
    // The events of this section log their own id in place of a description.
    Plain("mix_OpenBuildPanel", "mix_OpenBuildPanel");
}

void AnalyticsTools::OpenStagePanel() {
    Plain("mix_OpenStagePanel", "mix_OpenStagePanel");
}

void AnalyticsTools::OpenBueutyPanel() {
    Plain("mix_OpenBueutyPanel", "mix_OpenBueutyPanel");
}

void AnalyticsTools::OpenBagPanel() {
    Plain("mix_OpenBagPanel", "mix_OpenBagPanel");
}

void AnalyticsTools::OpenMettingPanel() {
    Plain("mix_OpenMettingPanel", "mix_OpenMettingPanel");
}

void AnalyticsTools::AddHappyValueByADS() {
    Plain("mix_AddHappyValueByADS", "mix_AddHappyValueByADS");
}

void AnalyticsTools::AddDiamondsByADS() {
    Plain("mix_AddDiamondsByADS", "mix_AddDiamondsByADS");
}

void AnalyticsTools::DailyReportNoAds() {
    Plain("mix_DailyReportNoAds", "mix_DailyReportNoAds");
}

void AnalyticsTools::DailyReportAds() {
    Plain("mix_DailyReportAds", "mix_DailyReportAds");
}

void AnalyticsTools::OpenMettingPanelInBeauty() {
    Plain("mix_OpenMettingPanelInBeauty", "mix_OpenMettingPanelInBeauty");
}

void AnalyticsTools::OpenChestPanelInBeauty() {
    Plain("mix_OpenChestPanelInBeauty", "mix_OpenChestPanelInBeauty");
}

void AnalyticsTools::OpenFightWindow() {
    Plain("mix_OpenFightWindow", "mix_OpenFightWindow");
}

void AnalyticsTools::OpenChallengeWindow() {
    Plain("mix_OpenChallengeWindow", "mix_OpenChallengeWindow");
}

void AnalyticsTools::OpenPointShop() {
    Plain("mix_OpenPointShop", "mix_OpenPointShop");
}

void AnalyticsTools::SelectAnotherADS() {
    Plain("mix_SelectAnotherADS", "mix_SelectAnotherADS");
}

// With 35 and 12.5 the summary holds time, "happyValue:35", "diamond:12.5" and then uid, since a
// key that is already in the map keeps its place.
void AnalyticsTools::DailyReport(float happyValue, float diamond) {
    // "time" comes first; the builder overwrites it in place with the current time.
    Attrs("mix_DailyReport",
          {{"time", TimeTools::Instance().GetCurrentTime()},
           {"happyValue", FloatText(happyValue)},
           {"diamond", FloatText(diamond)}},
          "mix_DailyReport");
}

void AnalyticsTools::UnlockScene(int sceneID) {
    Attrs("mix_UnlockScene", {{"sceneID", std::to_string(sceneID)}}, "mix_UnlockScene");
}

void AnalyticsTools::SelectSceneToggle(int sceneID) {
    Attrs("mix_SelectSceneToggle", {{"sceneID", std::to_string(sceneID)}}, "mix_SelectSceneToggle");
}

// BuildAdsItem sends the same two attributes, so the event id is what separates the two counts.
void AnalyticsTools::BuildItem(int itemID, int itemNum) {
    Attrs("mix_BuildItem", {{"itemID", std::to_string(itemID)}, {"itemNum", std::to_string(itemNum)}},
          "mix_BuildItem");
}

void AnalyticsTools::BuildAdsItem(int itemID, int itemNum) {
    Attrs("mix_BuildAdsItem", {{"itemID", std::to_string(itemID)}, {"itemNum", std::to_string(itemNum)}},
          "mix_BuildAdsItem");
}

void AnalyticsTools::LevelUpItem(int itemID, int itemLevel) {
    Attrs("mix_LevelUpItem", {{"itemID", std::to_string(itemID)}, {"itemLevel", std::to_string(itemLevel)}},
          "mix_LevelUpItem");
}

void AnalyticsTools::SelectItem(int itemID) {
    Attrs("mix_SelectItem", {{"itemID", std::to_string(itemID)}}, "mix_SelectItem");
}

void AnalyticsTools::ComposeBeauty(int beautyID) {
    Attrs("mix_ComposeBeauty", {{"beautyID", std::to_string(beautyID)}}, "mix_ComposeBeauty");
}

// The success and fail events below carry the same beautyID, so results can be set against
// challenges per id.
void AnalyticsTools::ChallengeBeauty(int beautyID) {
    Attrs("mix_ChallengeBeauty", {{"beautyID", std::to_string(beautyID)}}, "mix_ChallengeBeauty");
}

void AnalyticsTools::ChallengeBeautySuccess(int beautyID) {
    Attrs("mix_ChallengeBeautySuccess", {{"beautyID", std::to_string(beautyID)}},
          "mix_ChallengeBeautySuccess");
}

void AnalyticsTools::ChallengeBeautyFail(int beautyID) {
    Attrs("mix_ChallengeBeautyFail", {{"beautyID", std::to_string(beautyID)}}, "mix_ChallengeBeautyFail");
}

// This and the two BeautyGift methods send the same pair of ids and differ in the event id only.
void AnalyticsTools::GivingGifts(int beautyID, int giftID) {
    Attrs("mix_GivingGifts", {{"beautyID", std::to_string(beautyID)}, {"giftID", std::to_string(giftID)}},
          "mix_GivingGifts");
}

void AnalyticsTools::BeautyGiftByGold(int beautyID, int giftID) {
    Attrs("mix_BeautyGiftByGold",
          {{"beautyID", std::to_string(beautyID)}, {"giftID", std::to_string(giftID)}},
          "mix_BeautyGiftByGold");
}

void AnalyticsTools::BeautyGiftByAds(int beautyID, int giftID) {
    Attrs("mix_BeautyGiftByAds", {{"beautyID", std::to_string(beautyID)}, {"giftID", std::to_string(giftID)}},
          "mix_BeautyGiftByAds");
}

void AnalyticsTools::LevelUpBeauty(int beautyID, int level) {
    Attrs("mix_LevelUpBeauty", {{"beautyID", std::to_string(beautyID)}, {"level", std::to_string(level)}},
          "mix_LevelUpBeauty");
}

// boxIndex is sent as given, without a shift to another base.
void AnalyticsTools::OpenBeautyChest(int beautyID, int boxIndex) {
    Attrs("mix_OpenBeautyChest",
          {{"beautyID", std::to_string(beautyID)}, {"boxIndex", std::to_string(boxIndex)}},
          "mix_OpenBeautyChest");
}

void AnalyticsTools::BuyTreasureChestByADS(int chestID) {
    Attrs("mix_BuyTreasureChestByADS", {{"chestID", std::to_string(chestID)}}, "mix_BuyTreasureChestByADS");
}

void AnalyticsTools::ReduceCDByADS(int chestID) {
    Attrs("mix_ReduceCDByADS", {{"chestID", std::to_string(chestID)}}, "mix_ReduceCDByADS");
}

void AnalyticsTools::BuyDiamondByAds() {
    Attrs("mix_BuyDiamondByAds", {}, "mix_BuyDiamondByAds");
}

// Takes a guide position as two parts with exactly one comma between them: "3,2" sends GuideNum
// "3", GuideStep "2" and the whole text as Guide. A text without a comma, such as "3", or with
// more than one, such as "3,2,1", is logged as an error and sends nothing.
void AnalyticsTools::RecordGuide(const std::string& GuideInfo) {
    const size_t comma = GuideInfo.find(',');
    // Only the commas are counted; the parts are not checked. "3," passes and sends an empty
    // GuideStep, since a search that starts at the end of the text finds nothing.
    if (comma == std::string::npos || GuideInfo.find(',', comma + 1) != std::string::npos) {
        DebugTools::Log(DebugLogType::EventTracking, DebugLogLevel::Error,
                        "引导埋点错误的参数 ：" + GuideInfo);
        return;
    }
    // The check above guarantees that comma is a valid position, which both substr calls rely on.
    Attrs("mix_PassGuide",
          {{"GuideNum", GuideInfo.substr(0, comma)},
           {"GuideStep", GuideInfo.substr(comma + 1)},
           {"Guide", GuideInfo}},
          "mix_PassGuide");
}
