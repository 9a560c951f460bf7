// The player store's attribution events reach the attribution wrapper with their parameter, and the
// analytics wrapper's level calls reach the SDK as their own calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/StoreAttribution.h"
#include "engine/sdk/Analytics.h"
#include "services/AnalyticsSDK.h"
#include "services/AttributionMgr.h"
#include "services/SdkWrappers.h"
#include "services/StoreAttributionSink.h"
#include "support/GameFixture.h"
#include "support/TempDataFolder.h"

namespace {

class StoreAttributionTest : public test::GameTest {
  protected:
    // The listener is set through a static call and captures a local vector of the test by
    // reference, so it is replaced with an empty one before a later event could reach that dead
    // vector.
    ~StoreAttributionTest() override { AttributionMgr::SetBuiltListener({}); }
    test::TempDataFolder folder;
};

TEST_F(StoreAttributionTest, EachStoreEventIsBuiltWithItsIdUnderItsKey) {
    CreateSdkWrappers();
    InstallStoreAttributionSink();
    std::vector<std::pair<AttributionEvent, std::string>> built;
    AttributionMgr::SetBuiltListener(
        [&](AttributionEvent type, const std::string& text) { built.emplace_back(type, text); });
    // Buying and setting a table share the key TableID, and the two field events share FieldID, so
    // the text alone can't tell them apart and the event type is compared too. The number 12 is
    // expected as a quoted string.
    const std::tuple<StoreAttributionEvent, AttributionEvent, const char*> cases[] = {
        {StoreAttributionEvent::GetCup, AttributionEvent::GetCup, R"({"CheckpointID":"12"})"},
        {StoreAttributionEvent::BuyTable, AttributionEvent::BuyTable, R"({"TableID":"12"})"},
        {StoreAttributionEvent::SetTable, AttributionEvent::SetTable, R"({"TableID":"12"})"},
        {StoreAttributionEvent::AddField, AttributionEvent::AddField, R"({"FieldID":"12"})"},
        {StoreAttributionEvent::SetField, AttributionEvent::SetField, R"({"FieldID":"12"})"},
    };
    for (const auto& [store, event, text] : cases) {
        // Emptied for each case, so that a size of 1 means this one Send built exactly one event.
        // The ASSERT also guards the reads of built[0].
        built.clear();
        StoreAttribution::Send(store, 12);
        ASSERT_EQ(built.size(), 1u) << text;
        EXPECT_EQ(built[0].first, event) << text;
        EXPECT_EQ(built[0].second, text);
    }
}

TEST_F(StoreAttributionTest, LevelCallsReachTheAnalyticsSdkAsTheirOwnCalls) {
    AnalyticsSDK* analytics = CreateSdkWrappers().analytics;
    ASSERT_NE(analytics, nullptr);
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"StartLevel", [&] { analytics->StartLevel(7); }},
        {"FinishLevel", [&] { analytics->FinishLevel(8); }},
        {"FailLevel", [&] { analytics->FailLevel(9); }},
    };
    // Counts along with the cases: 7 for start, 8 for finish, 9 for fail. Reordering the cases or
    // changing their arguments means changing this too.
    int level = 7;
    for (const auto& [call, act] : cases) {
        // Drops whatever was recorded earlier, so that record 0 belongs to this call.
        engine::Analytics::ClearRecords();
        act();
        ASSERT_EQ(engine::Analytics::Records().size(), 1u) << call;
        // A missing field reads as an empty string, so it fails the comparison here and in the
        // level check.
        EXPECT_EQ(engine::Analytics::Records()[0].value("call", ""), call);
        EXPECT_EQ(engine::Analytics::Records()[0].value("level", ""), std::to_string(level++));
    }
}

}  // namespace
