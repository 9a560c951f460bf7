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
    AnalyticsTest() { Clock::Set(DateTime(2024, 3, 9, 8, 30, 5)); }
    ~AnalyticsTest() override { Clock::Reset(); }

    // The values of every custom event sent so far, in order.
    static std::vector<Json> Events() {
        std::vector<Json> events;
        for (const Json& record : Analytics::Records())
            if (record.value("call", "") == "OnEvent") events.push_back(record);
        return events;
    }
    static std::vector<std::string> Keys(const Json& values) {
        std::vector<std::string> keys;
        for (auto it = values.begin(); it != values.end(); ++it)
            keys.push_back(it.key());
        return keys;
    }

    test::TempDataFolder folder;
};

TEST_F(AnalyticsTest, WrappersStartTheirSdksOnce) {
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
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(AttributionMgr::Instance(), wrappers.attribution);
}

TEST_F(AnalyticsTest, LoginEventCarriesDeviceTimeAndSummary) {
    CreateSdkWrappers();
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
    EXPECT_EQ(values["smsg"], "uid:" + uid + "andtime:" + time + "and");
}

TEST_F(AnalyticsTest, LoginAttributionEventIsBuiltButNotSent) {
    SdkWrappers wrappers = CreateSdkWrappers();
    const size_t callsBefore = Attribution::Calls().size();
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
    data["time"] = "placeholder";
    data["power"] = "35";
    AnalyticsTools::Instance().OnEvent("mix_PowerOff", data);
    AnalyticsTools::Instance().OnEvent("n_levelstar3", std::string("12"));
    AnalyticsTools::Instance().OnEventWithDistinct("n_levelfirststar3", "12");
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
    EXPECT_EQ(PlayerPrefs::GetInt("n_levelfirststar312"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("n_levelfirststar313"), 1);
}

TEST_F(AnalyticsTest, WithoutAWrapperEventsAreDroppedWithALogLine) {
    test::LogCapture log;
    AnalyticsTools::Instance().OnEventLogIn();
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(log.Contains("n_login"));
}

}  // namespace
