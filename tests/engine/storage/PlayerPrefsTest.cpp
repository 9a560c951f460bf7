/*
 * Exercises the key/value preference store through its static interface, checking both the values
 * it returns and the exact bytes it leaves in prefs.json. A test typically sets values, saves,
 * compares the file's text, then calls Reload, which drops what is in memory and reads the file
 * again, and so stands in for a restart. Other tests put something at the file's path first, to
 * see how the store treats entries of kinds it does not set itself, text it cannot read and a path
 * it cannot write.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/Files.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

using engine::PlayerPrefs;

namespace {

class Prefs : public testing::Test {
  protected:
    // gtest builds a new fixture object for each test, so this folder lives exactly as long as one
    // test.
    test::TempDataFolder data;
    std::filesystem::path File() const { return data.File("prefs.json"); }

    // Returns bare names, in whatever order the directory gives them, so a caller may index the
    // result only after checking that it holds one entry.
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            // The implicit conversion from path to std::string works where native paths are made
            // of char, as on POSIX.
            std::string name = entry.path().filename();
            // With position 0, rfind can match only at the start of the name, which makes this a
            // prefix test.
            if (name.rfind("prefs.json.unreadable-", 0) == 0) names.push_back(name);
        }
        return names;
    }
};

}  // namespace

TEST_F(Prefs, ValuesSurviveARestartOnlyWhenSaved) {
    PlayerPrefs::SetString("PlayerData_1.0", "{\"Gold\":5}");
    PlayerPrefs::SetInt("NetWorkUID", -42);
    PlayerPrefs::SetFloat("volume", 0.3f);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("unsaved", 1);

    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("PlayerData_1.0"), "{\"Gold\":5}");
    EXPECT_EQ(PlayerPrefs::GetInt("NetWorkUID"), -42);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.3f);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    // Entries come out sorted by key, not in the order they were set: PlayerData_1.0 was set first
    // but follows NetWorkUID. The float is written as 0.3, the short text that reads back as the
    // same float.
    EXPECT_EQ(engine::Files::ReadAllText(File()),
              "{\"NetWorkUID\":-42,\"PlayerData_1.0\":\"{\\\"Gold\\\":5}\",\"volume\":0.3}\n");
}

// Each entry's text is made when it is set: a save after changes, and after a value set again unchanged,
// writes the whole store as it stands.
TEST_F(Prefs, EverySaveWritesTheStoreAsItStandsAfterItsChanges) {
    PlayerPrefs::SetString("k\"1", "a\nb");
    PlayerPrefs::SetString("名", "值");
    PlayerPrefs::SetInt("n", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Quotes and line breaks are escaped, while characters outside ASCII are written as they are
    // and sort after the ASCII keys.
    EXPECT_EQ(engine::Files::ReadAllText(File()), "{\"k\\\"1\":\"a\\nb\",\"n\":1,\"名\":\"值\"}\n");
    PlayerPrefs::SetString("k\"1", "c");
    PlayerPrefs::SetInt("n", 2);
    PlayerPrefs::DeleteKey("名");
    PlayerPrefs::SetFloat("f", 0.5f);
    ASSERT_TRUE(PlayerPrefs::Save());
    const auto changed = engine::Files::ReadAllText(File());
    EXPECT_EQ(changed, "{\"f\":0.5,\"k\\\"1\":\"c\",\"n\":2}\n");
    // Set again to the same values: still a save, with the same text.
    std::filesystem::remove(File());
    // With the file gone, a save that compared only the values would skip the write and leave
    // nothing on disk.
    PlayerPrefs::SetString("k\"1", "c");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(engine::Files::ReadAllText(File()), changed);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("k\"1"), "c");
}

// A save of the text already written leaves the file alone only while it is still that write's file.
TEST_F(Prefs, ASaveOfUnchangedValuesRestoresAFileChangedByAnyoneElse) {
    PlayerPrefs::SetString("k", "abc");
    ASSERT_TRUE(PlayerPrefs::Save());
    const auto saved = engine::Files::ReadAllText(File());
    // Equal contents could not tell a skipped write from a repeated one, so the file's stamp is
    // compared as well.
    const auto stamp = engine::FileStamp::Of(File());
    PlayerPrefs::SetString("k", "abc");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(engine::FileStamp::Of(File()), stamp) << "the same bytes are there already";
    // The two ways differ in what they leave to notice: the second truncates the existing file, so
    // looking only for a different file in its place would miss it.
    for (const char* change : {"replaced", "rewritten in place"}) {
        SCOPED_TRACE(change);
        const std::string other = "{\"k\":\"xyz\"}\n";
        if (std::string_view(change) == "replaced") {
            ASSERT_TRUE(engine::Files::WriteAllText(File(), other));
        } else {
            // The temporary stream is closed at the end of this statement, so the bytes are in the
            // file before Save looks at it.
            std::ofstream(File(), std::ios::trunc) << "{}\n";
        }
        PlayerPrefs::SetString("k", "abc");
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(engine::Files::ReadAllText(File()), saved);
    }
}

TEST_F(Prefs, AbsentKeysAndOtherKindsGiveTheFallback) {
    EXPECT_EQ(PlayerPrefs::GetString("none"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("none", 7), 7);
    PlayerPrefs::SetString("text", "5");
    PlayerPrefs::SetFloat("whole", 2.0f);
    // Kinds are not converted on reading: the string "5" is not parsed into the number 5.
    EXPECT_EQ(PlayerPrefs::GetInt("text", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("whole", "fallback"), "fallback");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 2.0f);  // written as 2.0, still a float
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1);

    // JSON has no way to write NaN, so the store ignores this call and the earlier 2.0 stays.
    PlayerPrefs::SetFloat("whole", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 2.0f);
}

TEST_F(Prefs, EntriesOfOtherKindsAreWrittenBackAsTheyWere) {
    // The keys are already in sorted order, so the expected file is this text with "own" appended.
    // The string holding }] and an escaped quote would end the entry too early if brackets were
    // matched without regard to strings, and the odd spacing shows that the text is kept rather
    // than rebuilt.
    const std::string foreign =
        R"("a":{"x": [1, {"y":null}], "s":"}]\""},"b":true,"big":99999999999,"c":null,"huge":1e300,)"
        R"("list":[ ],"neg":-1E+300)";
    std::ofstream(File()) << "{" << foreign << ",\"own\":\"old\"}\n";
    // There is no Reload after the file is written, so this first access has to load it.
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    // 99999999999 is above the int maximum of 2147483647, so the fallback comes back instead of a
    // truncated number.
    EXPECT_EQ(PlayerPrefs::GetInt("big", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetAsText("huge"), "1e300");
    PlayerPrefs::SetString("own", "new");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(engine::Files::ReadAllText(File()), "{" + foreign + ",\"own\":\"new\"}\n");
    // Set, an entry becomes the store's own kind.
    PlayerPrefs::SetInt("b", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 1);
    EXPECT_EQ(PlayerPrefs::GetAsText("a"), R"({"x": [1, {"y":null}], "s":"}]\""})");
}

TEST_F(Prefs, DeleteKeyAndDeleteAllArePersistedBySave) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // Deleting everything leaves a file with an empty object; the file itself is not removed.
    EXPECT_EQ(engine::Files::ReadAllText(File()), "{}\n");
}

TEST_F(Prefs, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // An object cut short, well-formed JSON whose root is not an object, and bytes that are not
    // UTF-8.
    for (const char* content : {"{\"a\":1,", "[1,2]", "\xff\xfe garbage"}) {
        SCOPED_TRACE(content);
        // Files set aside by the previous pass would otherwise spoil the count of one below.
        for (const auto& name : AsideFiles())
            std::filesystem::remove(data.File(name));
        ASSERT_TRUE(engine::Files::WriteAllText(File(), content));
        test::LogCapture log;
        PlayerPrefs::Reload();
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(engine::Files::ReadAllBytes(data.File(aside[0])), content);
        EXPECT_FALSE(engine::Files::Exists(File()));

        PlayerPrefs::SetInt("fresh", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(AsideFiles().size(), 1u);  // kept
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    }
}

TEST_F(Prefs, AFailedSaveIsReportedAndKeepsTheChanges) {
    // A folder with something in it stands where the file should go, so the save cannot replace
    // it; only remove_all below clears the way.
    std::filesystem::create_directories(File() / "blocker");
    PlayerPrefs::SetInt("a", 1);
    test::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    std::filesystem::remove_all(File());
    // Nothing is set between the two saves, so this one writes the value only if the failed save
    // left it pending.
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}
