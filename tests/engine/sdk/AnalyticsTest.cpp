// Analytics and attribution stand-ins and the device id, on a fresh data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/OrderedMap.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/SystemInfo.h"
#include "engine/storage/Files.h"
#include "support/EngineFixture.h"
#include "support/TempDataFolder.h"

namespace {

using engine::Analytics;
using engine::Attribution;
using engine::Json;

// Each test gets its own folder as a member. It is built after the engine fixture and destroyed
// before it.
class SdkTest : public test::EngineTest {
  protected:
    // Reads the log back as the records it holds, and gives an empty list when there is no file. A
    // line that does not parse fails the test and is left out. For "{}\n{}\n" the lines start at 0
    // and 3, and 6 ends the loop.
    std::vector<Json> FileLines() {
        std::vector<Json> lines;
        auto text = engine::Files::ReadAllText(folder.File("analytics.jsonl"));
        if (!text) return lines;
        size_t start = 0;
        while (start < text->size()) {
            size_t end = text->find('\n', start);
            auto line = engine::ParseJson(std::string_view(*text).substr(start, end - start));
            EXPECT_TRUE(line);
            if (line) lines.push_back(*line);
            start = end + 1;
        }
        return lines;
    }
    test::TempDataFolder folder;
};

TEST_F(SdkTest, AnalyticsWritesOneJsonLinePerCallAndKeepsARecord) {
    Analytics::Start("0123456789abcdef01234567", "Official");
    // Leaves no record of its own, so the eleven calls of this test give ten lines.
    Analytics::SetLogEnabled(true);
    Analytics::OnEvent("mix_WatchAds");
    Analytics::OnEvent("PlayAds", "AddPhy");
    // Insertion order must survive into the file: a sorted map would write mode before stage.
    engine::OrderedMap<std::string, std::string> values{{"stage", "12"}, {"mode", "normal"}};
    Analytics::OnEvent("Clear", values);
    Analytics::OnEvent("Buy", std::map<std::string, std::string>{{"item", "cue"}});
    Analytics::StartLevel("12");
    Analytics::FinishLevel("12");
    Analytics::FailLevel("13");
    // A key given twice keeps its first place and its last value; texts are escaped.
    Analytics::OnEvent("Dup", engine::AnalyticsValues{{"a", "1"}, {"b", "2"}, {"a", "3"}});
    Analytics::OnEvent("Say", "\"台球\"\n");

    EXPECT_TRUE(Analytics::IsStarted());
    EXPECT_EQ(Analytics::channel(), "Official");
    std::vector<Json> lines = FileLines();
    ASSERT_EQ(lines.size(), 10u);
    // The records in memory must equal the parsed lines in full, their times included.
    EXPECT_EQ(lines, Analytics::Records());
    // Raw strings, so the backslashes in the last entry are the JSON escapes as they stand in the
    // file.
    const char* expected[] = {
        R"({"call":"Start","channel":"Official","hasAppKey":true})",
        R"({"call":"OnEvent","id":"mix_WatchAds"})",
        R"({"call":"OnEvent","id":"PlayAds","label":"AddPhy"})",
        R"({"call":"OnEvent","id":"Clear","values":{"stage":"12","mode":"normal"}})",
        R"({"call":"OnEvent","id":"Buy","values":{"item":"cue"}})",
        R"({"call":"StartLevel","level":"12"})",
        R"({"call":"FinishLevel","level":"12"})",
        R"({"call":"FailLevel","level":"13"})",
        R"({"call":"OnEvent","id":"Dup","values":{"a":"3","b":"2"}})",
        R"({"call":"OnEvent","id":"Say","label":"\"台球\"\n"})",
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        // The time differs from run to run, so it is checked for presence and then taken out of a
        // copy. Comparing the dumped text, not the values, also pins the order of the keys.
        Json line = lines[i];
        EXPECT_TRUE(line.contains("time"));
        line.erase("time");
        EXPECT_EQ(line.dump(), expected[i]);
    }
    // Looks for the first 16 characters only, so a shortened key would be caught as well. The
    // Start record says no more than that a key was given.
    EXPECT_EQ(engine::Files::ReadAllText(folder.File("analytics.jsonl"))->find("0123456789abcdef"),
              std::string::npos)
        << "the app key is never written";
}

// The file stays open between calls; a line still goes to the file the path names at the call.
TEST_F(SdkTest, AnalyticsAppendsToTheFileThePathNamesAfterItWasMovedRemovedOrReplaced) {
    const auto file = folder.File("analytics.jsonl");
    const auto aside = folder.File("analytics.old");
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; both paths come
        // in as arguments.
        void (*change)(const std::filesystem::path& file, const std::filesystem::path& aside);
        const char* asideText;  // what aside holds afterwards; null: nothing there
    };
    const Case cases[] = {
        {"moved aside", [](const auto& f, const auto& a) { std::filesystem::rename(f, a); }, "first"},
        {"removed", [](const auto& f, const auto&) { std::filesystem::remove(f); }, nullptr},
        {"a link planted in its place",
         [](const auto& f, const auto& a) {
             // The old file has to go first, since a link cannot be created over an existing name.
             std::filesystem::remove(f);
             ASSERT_TRUE(engine::Files::WriteAllText(a, "keep me"));
             std::filesystem::create_symlink(a, f);
         },
         "keep me"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left. Removing a missing file is no error, and removing a
        // link leaves its target alone.
        std::filesystem::remove(file);
        std::filesystem::remove(aside);
        Analytics::OnEvent("first");
        c.change(file, aside);
        Analytics::OnEvent("second");
        // Whatever now lies aside keeps its own text and must not gain the second event, neither
        // through a handle still open on the moved file nor through the link.
        if (c.asideText) {
            EXPECT_NE(engine::Files::ReadAllText(aside)->find(c.asideText), std::string::npos);
            EXPECT_EQ(engine::Files::ReadAllText(aside)->find("second"), std::string::npos);
        } else {
            EXPECT_FALSE(std::filesystem::exists(aside));
        }
        // Reading through the link would give the aside text, which is no JSON.
        if (std::filesystem::is_symlink(file)) continue;
        std::vector<Json> lines = FileLines();
        // Just the second event: the first went away with the old file.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["id"], "second");
    }
}

TEST_F(SdkTest, AttributionRecordsCallsAndKeepsItsOwnId) {
    // This call is itself recorded, as the first entry below. The second call for the id therefore
    // comes after the record has been compared.
    std::string id = Attribution::GetAttributionId();
    Attribution::SetCustomerUserId(id);
    Attribution::Start("AbCdEfGhIjKlMnOpQrStUv", "com.example.billiards", "AttributionTrackerCallbacks");
    EXPECT_TRUE(Attribution::IsStarted());
    EXPECT_EQ(Attribution::customerUserId(), id);
    EXPECT_EQ(Attribution::appId(), "com.example.billiards");
    using Call = engine::AttributionCall;
    // The first argument of Start is recorded as "***", so the record does not repeat the key.
    EXPECT_EQ(
        Attribution::Calls(),
        (std::vector<Call>{{"GetAttributionId", {}},
                           {"SetCustomerUserId", {id}},
                           {"Start", {"***", "com.example.billiards", "AttributionTrackerCallbacks"}}}));
    // With a new Runtime in place, the id has to come from somewhere that outlives the old one.
    runtime = std::make_unique<engine::Runtime>();
    EXPECT_EQ(Attribution::GetAttributionId(), id) << "kept in the data folder";
}

TEST_F(SdkTest, TheDeviceIdIsMadeOnceAndKept) {
    std::string id = engine::SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(engine::SystemInfo::deviceUniqueIdentifier(), id);
    // The file holds the bare id, without a line end.
    EXPECT_EQ(engine::Files::ReadAllText(folder.File("device_id")), id);
    {
        // While this second folder lives it is the data folder, and its end at the brace brings
        // the first one back. An id remembered without regard to the folder would fail both the
        // check inside and the one after.
        test::TempDataFolder other;
        std::string otherId = engine::SystemInfo::deviceUniqueIdentifier();
        EXPECT_NE(otherId, id);
        ASSERT_TRUE(engine::Files::WriteAllText(other.File("device_id"), "not an id"));
    }
    EXPECT_EQ(engine::SystemInfo::deviceUniqueIdentifier(), id) << "read back from the folder";
    // Changed on disk by anyone else: the file still rules, replaced or rewritten in place.
    const std::string other(32, 'a');
    // Any 32 characters of the right kind are taken as they are: the id need not be one made here.
    ASSERT_TRUE(engine::Files::WriteAllText(folder.File("device_id"), other));
    EXPECT_EQ(engine::SystemInfo::deviceUniqueIdentifier(), other);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next read. The line end added here must not become part of the id.
    std::ofstream(folder.File("device_id"), std::ios::trunc) << id << "\n";
    EXPECT_EQ(engine::SystemInfo::deviceUniqueIdentifier(), id);
}

TEST_F(SdkTest, AnUnreadableDeviceIdIsReplaced) {
    ASSERT_TRUE(engine::Files::WriteAllText(folder.File("device_id"), "garbage"));
    // Text that is no id is not handed out. A new id is made and also written over the old text,
    // so later reads agree with this one.
    std::string id = engine::SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(engine::Files::ReadAllText(folder.File("device_id")), id);
}

}  // namespace
