/*
 * Checks how game code reports to the analytics and attribution SDKs. Most tests start the
 * wrappers with CreateSdkWrappers, clear what starting recorded, call AnalyticsTools, and then
 * read the engine's in-memory list of SDK calls back through Events. The wrappers have to exist
 * before an event is raised, since without them it is dropped with a log line. The frozen clock
 * lets a test compute the same time text that the event carried, and PlayerPrefs holds the marks
 * that keep once-only events from being sent again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TimeTools.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/res/Settings.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/SystemInfo.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/AnalyticsSDK.h"
#include "services/AnalyticsTools.h"
#include "services/AttributionMgr.h"
#include "services/SdkWrappers.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

using namespace engine;

namespace {

class AnalyticsTest : public test::GameTest {
  protected:
    // The clock stands still, so a GetCurrentTime call made after an event gives the text the
    // event already holds.
    AnalyticsTest() { Clock::Set(DateTime(2024, 3, 9, 8, 30, 5)); }
    ~AnalyticsTest() override { Clock::Reset(); }

    // The values of every custom event sent so far, in order.
    static std::vector<Json> Events() {
        std::vector<Json> events;
        // Records also lists other SDK calls, so the filter keeps the counts and indexes below to
        // custom events.
        for (const Json& record : Analytics::Records())
            if (record.value("call", "") == "OnEvent") events.push_back(record);
        return events;
    }
    // Returns names in iteration order. The expected lists are not alphabetical, so these checks
    // rely on Json keeping insertion order.
    static std::vector<std::string> Keys(const Json& values) {
        std::vector<std::string> keys;
        for (auto it = values.begin(); it != values.end(); ++it)
            keys.push_back(it.key());
        return keys;
    }

    test::TempDataFolder folder;
};

TEST_F(AnalyticsTest, WrappersStartTheirSdksOnce) {
    // Set before the wrappers are created, because starting attribution takes its app id from this
    // setting.
    Settings::Set("attributionAppId", "com.example.test");
    SdkWrappers wrappers = CreateSdkWrappers();
    ASSERT_TRUE(wrappers.analytics);
    ASSERT_TRUE(wrappers.attribution);
    EXPECT_EQ(AnalyticsSDK::Instance(), wrappers.analytics);
    EXPECT_TRUE(Analytics::IsStarted());
    EXPECT_EQ(Analytics::channel(), "Official");
    EXPECT_TRUE(Attribution::IsStarted());
    EXPECT_EQ(Attribution::appId(), "com.example.test");
    EXPECT_EQ(Attribution::customerUserId(), Attribution::GetAttributionId());
    EXPECT_TRUE(AttributionMgr::isInit());

    // A second attribution wrapper (the loading scene loaded again) removes itself.
    Ref<GameObject> second = GameObject::Create("AttributionMgr");
    second->AddComponent<AttributionMgr>();
    // The duplicate is gone after one frame; the Ref then tests false although nobody reset it.
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(AttributionMgr::Instance(), wrappers.attribution);
}

TEST_F(AnalyticsTest, LoginEventCarriesDeviceTimeAndSummary) {
    CreateSdkWrappers();
    // Drops the records made by starting the SDKs, so index 0 below is the login event.
    Analytics::ClearRecords();
    AnalyticsTools::Instance().OnEventLogIn();

    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["id"], "n_login");
    const Json& values = events[0]["values"];
    EXPECT_EQ(Keys(values), (std::vector<std::string>{"uid", "time", "smsg"}));
    const std::string uid = SystemInfo::deviceUniqueIdentifier();
    const std::string time = TimeTools::Instance().GetCurrentTime();
    EXPECT_EQ(values["uid"], uid);
    EXPECT_EQ(values["time"], time);
    // Every pair is written as name, colon, value and a closing "and", the last one included: uid
    // u and time t give "uid:uandtime:tand".
    EXPECT_EQ(values["smsg"], "uid:" + uid + "andtime:" + time + "and");
}

TEST_F(AnalyticsTest, LoginAttributionEventIsBuiltButNotSent) {
    SdkWrappers wrappers = CreateSdkWrappers();
    // Starting the wrapper has already made calls, so the test compares counts instead of
    // expecting an empty list.
    const size_t callsBefore = Attribution::Calls().size();
    // AddEvent returns the JSON it built, which is an empty object when no values are passed.
    EXPECT_EQ(wrappers.attribution->AddEvent(AttributionEvent::LoginGame), "{}");
    EXPECT_EQ(wrappers.attribution->AddEvent(
                  AttributionEvent::GetBagReward,
                  {{AttributionKey::BagRewardID, "3"}, {AttributionKey::CheckpointID, "12"}}),
              R"({"BagRewardID":"3","CheckpointID":"12"})");
    EXPECT_EQ(Attribution::Calls().size(), callsBefore);
}

TEST_F(AnalyticsTest, MapEventsPutTheCallersKeysFirstAndOnceOnlyEventsAreSentOncePerId) {
    CreateSdkWrappers();
    Analytics::ClearRecords();
    AnalyticsTools::EventValues data;
    data["stageID"] = "7";
    // The caller's value is overwritten with the current time, but the key stays second, between
    // stageID and power.
    data["time"] = "placeholder";
    data["power"] = "35";
    AnalyticsTools::Instance().OnEvent("mix_PowerOff", data);
    AnalyticsTools::Instance().OnEvent("n_levelstar3", std::string("12"));
    AnalyticsTools::Instance().OnEventWithDistinct("n_levelfirststar3", "12");
    // Same event id and level id as the call before, so this one is dropped; five calls give four
    // events.
    AnalyticsTools::Instance().OnEventWithDistinct("n_levelfirststar3", "12");
    AnalyticsTools::Instance().OnEventWithDistinct("n_levelfirststar3", "13");

    auto events = Events();
    ASSERT_EQ(events.size(), 4u);
    // An existing "time" keeps its place.
    EXPECT_EQ(Keys(events[0]["values"]),
              (std::vector<std::string>{"stageID", "time", "power", "uid", "smsg"}));
    EXPECT_EQ(events[0]["values"]["time"], TimeTools::Instance().GetCurrentTime());
    EXPECT_EQ(Keys(events[1]["values"]), (std::vector<std::string>{"uid", "levelid", "time", "smsg"}));
    EXPECT_EQ(events[1]["values"]["levelid"], "12");
    EXPECT_EQ(events[2]["id"], "n_levelfirststar3");
    EXPECT_EQ(events[3]["values"]["levelid"], "13");
    // The mark's key is the event id directly followed by the level id: "n_levelfirststar3" and
    // "12" make "n_levelfirststar312".
    EXPECT_EQ(PlayerPrefs::GetInt("n_levelfirststar312"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("n_levelfirststar313"), 1);
}

TEST_F(AnalyticsTest, WithoutAWrapperEventsAreDroppedWithALogLine) {
    test::LogCapture log;
    AnalyticsTools::Instance().OnEventLogIn();
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(log.Contains("n_login"));
}

TEST_F(AnalyticsTest, CatalogueEventsHaveTheirIdsFormsAndLogLines) {
    CreateSdkWrappers();
    Analytics::ClearRecords();
    test::LogCapture log;
    AnalyticsTools& tools = AnalyticsTools::Instance();
    // A three-star node finished twice with three stars.
    for (int run = 0; run < 2; ++run) {
        // Sent in the first run only, while the plain star event goes out in both, so these four
        // calls give three events.
        tools.OnEventLevelFirststar3("12");
        tools.OnEventLevelStar3("12");
    }
    tools.PowerOff("7", 35);
    tools.LevelGamble("9", false);
    tools.OpenChestADS(4);
    tools.BuyRegretBall();
    tools.WatchAds();
    tools.OnEventAdsBuyPhysicalStrength();
    tools.DailyReport(12.5f, 3);
    tools.OnEventBuyTaiNi("2");

    auto events = Events();
    std::vector<std::string> ids;
    for (const Json& event : events)
        ids.push_back(event["id"]);
    // The order fixes the indexes used below: 3 is PowerOff, 4 LevelGamble, 5 OpenChestADS, 6
    // BuyRegretBall and 9 DailyReport.
    EXPECT_EQ(ids, (std::vector<std::string>{"n_levelfirststar3", "n_levelstar3", "n_levelstar3",
                                             "mix_PowerOff", "mix_LevelGamble", "mix_OpenChestADS",
                                             "mix_BuyRegretBall", "mix_WatchAds", "n_adsbuyphysicalstrength",
                                             "mix_DailyReport", "n_buytaini"}));
    EXPECT_EQ(PlayerPrefs::GetInt("n_levelfirststar312"), 1);
    EXPECT_EQ(events[1]["values"]["levelid"], "12");

    const Json& power = events[3]["values"];
    EXPECT_EQ(Keys(power), (std::vector<std::string>{"stageID", "power", "uid", "time", "smsg"}));
    EXPECT_EQ(power["stageID"], "7");
    EXPECT_EQ(power["power"], "35");
    // Values travel as text, and false becomes "0".
    EXPECT_EQ(events[4]["values"]["isWin"], "0");
    EXPECT_EQ(Keys(events[5]["values"]), (std::vector<std::string>{"chestID", "uid", "time", "smsg"}));
    EXPECT_EQ(Keys(events[6]["values"]), (std::vector<std::string>{"uid", "time", "smsg"}));
    // DailyReport supplies "time" itself, so the key leads here instead of following uid.
    EXPECT_EQ(Keys(events[9]["values"]),
              (std::vector<std::string>{"time", "happyValue", "diamond", "uid", "smsg"}));
    EXPECT_EQ(events[9]["values"]["happyValue"], "12.5");
    EXPECT_EQ(events[9]["values"]["diamond"], "3");

    // In the gamble line the result comes before the level id: false and "9" give "0,9".
    for (const char* line :
         {"关卡首次3星", "关卡3星", "出杆35", "搏一搏0,9", "开启广告宝箱", "购买了悔球", "观看了广告"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(AnalyticsTest, AGuideRecordNeedsExactlyTwoParts) {
    CreateSdkWrappers();
    Analytics::ClearRecords();
    test::LogCapture log;
    // One part here and three in the next call; each logs an error and sends nothing, hence the
    // count of two.
    AnalyticsTools::Instance().RecordGuide("12");
    AnalyticsTools::Instance().RecordGuide("1,2,3");
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(log.Contains("引导埋点错误的参数 ：12"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    AnalyticsTools::Instance().RecordGuide("3,2");
    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["id"], "mix_PassGuide");
    const Json& values = events[0]["values"];
    EXPECT_EQ(Keys(values),
              (std::vector<std::string>{"GuideNum", "GuideStep", "Guide", "uid", "time", "smsg"}));
    EXPECT_EQ(values["GuideNum"], "3");
    EXPECT_EQ(values["GuideStep"], "2");
    // The unsplit text is sent along with its two parts.
    EXPECT_EQ(values["Guide"], "3,2");
}

}  // namespace
