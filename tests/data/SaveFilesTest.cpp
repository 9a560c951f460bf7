/*
 * Checks how save files are written, read, refused and wiped inside one data folder. Rows go
 * through a file helper, a store keyed by UID or a tools singleton, and the tests then look at the
 * raw bytes and directory entries, not only at what the same code reads back. A file that cannot
 * be parsed is moved aside, an interrupted write leaves the old file, and a path or link that
 * leads out of the folder is refused. The tests share process-wide state such as the clock, the
 * data folder path and a rename hook, so those that change the hook or the clock put it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/UserDataDB.h"
#include "data/UserDataTools.h"
#include "data/io/SaveHelper.h"
#include "engine/core/Clock.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using Rows = std::vector<UserDataPO>;

// Gives each test its own folder and raw file access that bypasses the code under test, so a fault
// in writing cannot be hidden by a matching fault in reading.
class SaveFilesTest : public test::GameTest {
  protected:
    test::TempDataFolder folder;

    // A missing file gives an empty string, so a comparison with expected content fails cleanly
    // instead of throwing.
    std::string Bytes(const std::filesystem::path& file) {
        return engine::Files::ReadAllBytes(file).value_or("");
    }
    // Writes in place without the rename step, as another program would. Binary mode keeps the
    // byte order mark and line ends as given.
    void WriteRaw(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Counts files set aside for the given name. Only the start of the name is compared, as rfind
    // with position 0 is a prefix test; what follows ".unreadable-" can vary.
    size_t CountAside(const std::filesystem::path& dir, const std::string& prefix) {
        size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            n += entry.path().filename().string().rfind(prefix + ".unreadable-", 0) == 0;
        return n;
    }
};

// Times left out stay at the default value, which is written as 0001-01-01T00:00:00 without a
// zone.
UserDataPO Row(std::string uid, int stage, engine::DateTime special = {}, engine::DateTime online = {}) {
    UserDataPO po;
    po.UID = std::move(uid);
    po.curSpecialStageID = stage;
    po.LastSpecialStageTime = special;
    po.LastOnlineBonusTime = online;
    return po;
}

TEST_F(SaveFilesTest, SaveToJsonFile2WritesBomArrayAndLineFeedWithMembersInOrder) {
    SaveHelper<Rows> helper;
    auto special = engine::DateTime(2024, 5, 1, 10, 20, 30, engine::DateTimeKind::Utc);
    ASSERT_TRUE(helper.SaveToJsonFile2({Row("1", 2, special), Row("2", 0)}, "UserData.json"));
    // The whole file is compared: three bytes of byte order mark, the array on one line and a
    // single line feed. A UTC time ends in Z, while the default time has no suffix.
    EXPECT_EQ(Bytes(folder.File("UserData.json")),
              "\xEF\xBB\xBF"
              "[{\"UID\":\"1\",\"curSpecialStageID\":2,\"LastSpecialStageTime\":\"2024-05-01T10:20:30Z\","
              "\"LastOnlineBonusTime\":\"0001-01-01T00:00:00\"},"
              "{\"UID\":\"2\",\"curSpecialStageID\":0,\"LastSpecialStageTime\":\"0001-01-01T00:00:00\","
              "\"LastOnlineBonusTime\":\"0001-01-01T00:00:00\"}]\n");
    auto back = helper.LoadFromJsonFile2("UserData.json");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0].LastSpecialStageTime, special);
    EXPECT_EQ(helper.GetFullPath("UserData.json"), folder.Path().string() + "/UserData.json");
}

TEST_F(SaveFilesTest, PlainSaveLogsItsPathAndDeleteRemovesTheFile) {
    test::LogCapture log;
    SaveHelper<Rows> helper;
    helper.SaveToJsonFile({Row("1", 1)}, "Stages.json");
    EXPECT_TRUE(log.Contains("save to " + helper.GetFullPath("Stages.json")));
    EXPECT_TRUE(helper.isExist("Stages.json"));
    helper.DeleteDataFile("Stages.json");
    EXPECT_FALSE(helper.isExist("Stages.json"));
    // Loading a deleted file gives null; it is not an error that throws.
    EXPECT_FALSE(helper.LoadFromJsonFile("Stages.json"));
}

TEST_F(SaveFilesTest, CrashBeforeTheRenameLeavesThePreviousFileReadable) {
    SaveHelper<Rows> helper;
    ASSERT_TRUE(helper.SaveToJsonFile2({Row("1", 3)}, "UserData.json"));
    // Returning false stops the write just before the rename, when the new text exists only beside
    // the real file.
    engine::AtomicFile::SetBeforeRenameHookForTests([](const std::filesystem::path&) { return false; });
    bool written = helper.SaveToJsonFile2({Row("1", 9), Row("2", 9)}, "UserData.json");
    // The hook is static and would break the saves of later tests. It is removed before any check,
    // since a failing ASSERT leaves the test at once.
    engine::AtomicFile::SetBeforeRenameHookForTests(nullptr);
    EXPECT_FALSE(written);
    auto back = helper.LoadFromJsonFile2("UserData.json");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ((*back)[0].curSpecialStageID, 3);
}

TEST_F(SaveFilesTest, UnreadableFileIsLoggedAndMovedAsideNotDeleted) {
    // The byte order mark is valid but the array is cut off, as after an incomplete write.
    WriteRaw(folder.File("UserData.json"), "\xEF\xBB\xBF[{\"UID\":\"1\",");
    test::LogCapture log;
    // A new UserDataDB is made for each call, so everything these checks see comes from the file
    // and not from the object.
    EXPECT_FALSE(UserDataDB("UserData.json").Get("1"));
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_FALSE(engine::Files::Exists(folder.File("UserData.json")));
    EXPECT_EQ(CountAside(folder.Path(), "UserData.json"), 1u);
    // The store goes on from its default.
    UserDataDB("UserData.json").Add(Row("1", 1));
    EXPECT_TRUE(UserDataDB("UserData.json").Exist("1"));
}

// Reads keep what they parsed only while the file is unchanged: every other writer is seen, also one
// that rewrites it in place at once with text of the same length.
TEST_F(SaveFilesTest, AFileChangedByAnotherWriterIsReadAgain) {
    SaveHelper<Rows> helper;
    const auto file = folder.File("UserData.json");
    // Gives the stage of the first row, or -1 when the file is missing, unreadable or has no rows.
    auto stage = [&]() -> int {
        auto rows = helper.LoadFromJsonFile2("UserData.json");
        return rows && !rows->empty() ? rows->front().curSpecialStageID : -1;
    };
    ASSERT_TRUE(helper.SaveToJsonFile2({Row("1", 2)}, "UserData.json"));
    EXPECT_EQ(stage(), 2);
    std::string text = Bytes(file);
    // The searched text is 21 characters long and only its last digit changes. The file keeps its
    // length, so a check on size alone would miss the change.
    text.replace(text.find("\"curSpecialStageID\":2"), 21, "\"curSpecialStageID\":3");
    WriteRaw(file, text);
    EXPECT_EQ(stage(), 3);
    // A second read of the unchanged file must give the same answer, whether it is parsed again or
    // not.
    EXPECT_EQ(stage(), 3);
    text.replace(text.find("\"curSpecialStageID\":3"), 21, "\"curSpecialStageID\":4");
    // This time the change is made with the engine's own file writer instead of a raw stream, and
    // it must be noticed as well.
    ASSERT_TRUE(engine::Files::WriteAllText(file, text));
    EXPECT_EQ(stage(), 4);
    test::LogCapture log;
    WriteRaw(file, "not json");
    EXPECT_EQ(stage(), -1);
    EXPECT_EQ(CountAside(folder.Path(), "UserData.json"), 1u);
    // The first read moved the bad file away, so this one finds no file. That gives -1 without a
    // second error, which keeps the count at 1.
    EXPECT_EQ(stage(), -1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(SaveFilesTest, PathsLeavingTheDataFolderAreRefused) {
    SaveHelper<Rows> helper;
    auto outside = folder.Path().parent_path() / "escaped.json";
    // Three ways out of the folder: a leading "..", an absolute path, and a path that looks inner
    // but resolves to ../x once a/.. is removed.
    for (const std::string& name :
         {std::string("../escaped.json"), outside.string(), std::string("a/../../x")}) {
        test::LogCapture log;
        EXPECT_FALSE(helper.SaveToJsonFile2({}, name)) << name;
        EXPECT_FALSE(helper.isExist(name)) << name;
        // One error comes from the save and one from isExist; the capture is new for each name.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    // A subfolder is created on the way.
    EXPECT_TRUE(helper.SaveToJsonFile2({}, "sub/inner.json"));
    EXPECT_TRUE(helper.isExist("sub/inner.json"));
}

// The folder can vanish while the game runs. The next save has to create it again, with the same
// private access rights.
TEST_F(SaveFilesTest, ADataFolderRemovedAfterUseIsMadeAgainForItsOwnerBySaves) {
    SaveHelper<Rows> helper;
    ASSERT_TRUE(helper.SaveToJsonFile2({Row("1", 2)}, "UserData.json"));
    // The first name lies directly in the data folder and the second needs a subfolder too, so
    // both levels have to be rebuilt.
    for (const std::string name : {"UserData.json", "Datas/UserData.json"}) {
        std::filesystem::remove_all(folder.Path());
        // The helper has read or written this data before, but it must not answer from memory once
        // the file is gone.
        EXPECT_FALSE(helper.LoadFromJsonFile2(name)) << name;
        ASSERT_TRUE(helper.SaveToJsonFile2({Row("1", 3)}, name)) << name;
        EXPECT_EQ(helper.LoadFromJsonFile2(name).value_or(Rows{}).at(0).curSpecialStageID, 3) << name;
        // The comparison is exact: read, write and enter for the owner, and nothing for the group
        // or others.
        EXPECT_EQ(std::filesystem::status(folder.Path()).permissions(), std::filesystem::perms::owner_all)
            << name;
    }
}

TEST_F(SaveFilesTest, UserDataDBKeepsOneRowPerUidAndUpdatesOnlyTheNamedValues) {
    UserDataDB db("UserData.json");
    EXPECT_FALSE(db.Get("1"));
    EXPECT_FALSE(db.Load());
    EXPECT_FALSE(db.Exist("1"));

    auto t1 = engine::DateTime(2024, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc);
    auto t2 = engine::DateTime(2024, 6, 7, 8, 9, 10, engine::DateTimeKind::Utc);
    db.Add(Row("1", 1, t1, t1));
    ASSERT_TRUE(db.Load());
    EXPECT_EQ(db.Load()->size(), 1u);

    // Adding a UID that exists updates its row: the stage becomes 4 and the special time t2. The
    // online bonus time stays t1, although the new row carries t2.
    db.Add(Row("1", 4, t2, t2));
    auto stored = db.Get("1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(db.Load()->size(), 1u);
    EXPECT_EQ(stored->curSpecialStageID, 4);
    EXPECT_EQ(stored->LastSpecialStageTime, t2);
    EXPECT_EQ(stored->LastOnlineBonusTime, t1);

    // The reverse case: only the online bonus time is taken over, and the 99 and t1 in the same
    // row are ignored.
    db.UpdateOnlineBonusTime(Row("1", 99, t1, t2));
    stored = db.Get("1");
    EXPECT_EQ(stored->LastOnlineBonusTime, t2);
    EXPECT_EQ(stored->curSpecialStageID, 4);

    // UIDs are compared as text, so "01" is not the same user as "1".
    EXPECT_FALSE(db.Exist("01"));
    test::LogCapture log;
    // Updating an unknown UID logs a warning and must not create a row.
    db.UpdateSpecialStageTime(Row("7", 2));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_FALSE(db.Exist("7"));

    db.Add(Row("2", 1));
    // Only the UID has to match: the stored row has stage 4, the one passed here has 0.
    db.Remove(Row("1", 0));
    ASSERT_EQ(db.GetAll()->size(), 1u);
    EXPECT_EQ(db.GetAll()->front().UID, "2");
}

TEST_F(SaveFilesTest, SavedPathWithAndWithoutExtensionAgreeAndFilesRoundTrip) {
    auto& tools = UserDataTools::Instance();
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("Datas")));
    // The extension is added only when it is missing, so both spellings reach the same file and a
    // caller may use either.
    EXPECT_EQ(tools.GetSavedPath("UserGuideDataPath"), tools.GetSavedPath("UserGuideDataPath.json"));
    EXPECT_EQ(tools.GetSavedPath("UserGuideDataPath"),
              folder.Path().string() + "/Datas/UserGuideDataPath.json");

    // No file yet gives null without creating one.
    EXPECT_FALSE(tools.LoadDataFromFile<Rows>("UserGuideDataPath"));
    ASSERT_TRUE(tools.SaveData2File(Rows{Row("1", 5)}, "UserGuideDataPath"));
    EXPECT_EQ(Bytes(folder.File("Datas/UserGuideDataPath.json")).substr(0, 4), "\xEF\xBB\xBF[");
    auto back = tools.LoadDataFromFile<Rows>("UserGuideDataPath.json");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at(0).curSpecialStageID, 5);

    // Names that leave the folder are refused here too, whether relative or absolute.
    EXPECT_FALSE(tools.SaveData2File(Rows{}, "../outside"));
    EXPECT_FALSE(tools.IsFileExist("/etc/passwd"));
}

TEST_F(SaveFilesTest, PreferenceRecordsRoundTripAndAnUnreadableOneIsKeptAside) {
    auto& tools = UserDataTools::Instance();
    EXPECT_FALSE(tools.LoadDataFromPlayerPrefs<UserDataPO>("onlineBonusExtra"));
    tools.SaveData2PlayerPrefs(Row("1", 8), "onlineBonusExtra");
    EXPECT_EQ(tools.LoadDataFromPlayerPrefs<UserDataPO>("onlineBonusExtra")->curSpecialStageID, 8);

    engine::PlayerPrefs::SetString("onlineBonusExtra", "{broken");
    test::LogCapture log;
    EXPECT_FALSE(tools.LoadDataFromPlayerPrefs<UserDataPO>("onlineBonusExtra"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // The broken text no longer sits under its key, so the next read finds nothing instead of
    // failing again.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("onlineBonusExtra"));
}

TEST_F(SaveFilesTest, ClearUserConfigMovesDatasAndPreferencesIntoADatedBackupButKeepsTopLevelFiles) {
    // The backup folder takes its name from the clock, so fixing the time to 2024-05-06 07:08:09
    // makes it 20240506-070809.
    engine::Clock::Set(engine::DateTime(2024, 5, 6, 7, 8, 9, engine::DateTimeKind::Utc));
    auto& tools = UserDataTools::Instance();
    tools.SaveData2File(Rows{Row("u1", 3)}, "UserNodeDataPath");
    tools.SaveData2File(Rows{}, "UserTreasureChestData.json");
    // Only .json files in Datas are moved, so this text file must stay where it is.
    WriteRaw(folder.File("Datas/notes.txt"), "kept");
    SaveHelper<Rows>().SaveToJsonFile2({}, "LevelData.json");
    engine::PlayerPrefs::SetString("PlayerData_1.0", "{}");
    engine::PlayerPrefs::SetString("NetWorkUID", "abc");
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::SetInt("QuestProcess", 1);  // not saved yet: the backup still has it
    // Keeps the bytes from before the wipe, to show that the backup holds the file unchanged.
    std::string nodes = Bytes(folder.File("Datas/UserNodeDataPath.json"));

    test::LogCapture log;
    tools.ClearUserConfig();
    auto backup = folder.File("Backups/20240506-070809");
    EXPECT_TRUE(engine::Files::ListFiles(folder.File("Datas"), "*.json").empty());
    EXPECT_TRUE(engine::Files::Exists(folder.File("Datas/notes.txt")));
    EXPECT_EQ(Bytes(backup / "Datas/UserNodeDataPath.json"), nodes);
    EXPECT_TRUE(engine::Files::Exists(backup / "Datas/UserTreasureChestData.json"));
    EXPECT_TRUE(log.Contains("UserNodeDataPath.json"));
    EXPECT_TRUE(log.Contains("moved to " + backup.string()));
    EXPECT_TRUE(engine::Files::Exists(folder.File("LevelData.json")));
    // Each key must be gone from the live preferences and present in the backup copy; either check
    // alone would miss lost data.
    for (const char* key : {"PlayerData_1.0", "NetWorkUID", "QuestProcess"}) {
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
        EXPECT_NE(Bytes(backup / "prefs.json").find(key), std::string::npos) << key;
    }
    // The clearing is on disk, not only in memory.
    engine::PlayerPrefs::Reload();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("NetWorkUID"));

    // A second wipe in the same second gets its own folder.
    tools.SaveData2File(Rows{}, "UserGuideDataPath");
    // The clock has not moved, so the plain name is taken and the new folder gets the ending -2
    // instead of mixing with the first backup.
    tools.ClearUserConfig();
    EXPECT_TRUE(engine::Files::Exists(folder.File("Backups/20240506-070809-2/Datas/UserGuideDataPath.json")));
    // The clock is shared by all tests, so the fixed time must not leak into the next one.
    engine::Clock::Reset();
}

TEST_F(SaveFilesTest, SavesNeverWriteThroughALinkOutOfTheDataFolder) {
    test::TempDataFolder elsewhere;
    // Makes the fixture's folder the data folder, whatever creating the second temporary folder
    // has set.
    engine::DataFolder::SetPath(folder.Path());
    WriteRaw(elsewhere.File("mine/UserGuideDataPath.json"), "outside");
    WriteRaw(elsewhere.File("single.json"), "outside too");
    auto& tools = UserDataTools::Instance();
    // First case: the file itself is a link. The name looks fine as text, so only a look at the
    // real target can refuse it.
    std::filesystem::create_symlink(elsewhere.File("single.json"),
                                    folder.File("Datas/UserNodeDataPath.json"));
    test::LogCapture log;
    EXPECT_FALSE(tools.SaveData2File(Rows{}, "UserNodeDataPath"));
    std::filesystem::remove_all(folder.File("Datas"));
    // Second case: the file name is plain but its folder is a link, so every part of the path has
    // to be checked. Both the tools and the helper must refuse it.
    std::filesystem::create_directory_symlink(elsewhere.File("mine"), folder.File("Datas"));
    EXPECT_FALSE(tools.SaveData2File(Rows{}, "UserGuideDataPath"));
    EXPECT_FALSE(SaveHelper<Rows>().SaveToJsonFile2({}, "Datas/UserGuideDataPath.json"));
    // A link at a plain name directly in the data folder.
    std::filesystem::create_symlink(elsewhere.File("single.json"), folder.File("UserData.json"));
    EXPECT_FALSE(SaveHelper<Rows>().SaveToJsonFile2({}, "UserData.json"));
    // The targets must keep their bytes; a false return alone would not prove that nothing was
    // written.
    EXPECT_EQ(Bytes(elsewhere.File("single.json")), "outside too");
    EXPECT_EQ(Bytes(elsewhere.File("mine/UserGuideDataPath.json")), "outside");
    // Four refused saves, one error each.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
    EXPECT_TRUE(log.Contains("outside the data folder"));
}

TEST_F(SaveFilesTest, ClearUserConfigNeverFollowsALink) {
    test::TempDataFolder elsewhere;
    engine::DataFolder::SetPath(folder.Path());
    WriteRaw(elsewhere.File("mine/Important.json"), "outside");
    WriteRaw(elsewhere.File("single.json"), "outside too");
    auto& tools = UserDataTools::Instance();
    std::filesystem::create_symlink(elsewhere.File("single.json"), folder.File("Datas/Linked.json"));
    // This is the first wipe, so Backups holds one entry and the lookup below can take the first
    // one it meets.
    tools.ClearUserConfig();
    // The link goes into the backup as a link; what it points at stays.
    std::filesystem::path backup = *std::filesystem::directory_iterator(folder.File("Backups"));
    EXPECT_TRUE(std::filesystem::is_symlink(backup / "Datas/Linked.json"));
    EXPECT_EQ(Bytes(elsewhere.File("single.json")), "outside too");

    // Datas itself a link: moved whole, never entered; a fresh Datas takes its place.
    std::filesystem::remove_all(folder.File("Datas"));
    std::filesystem::create_directory_symlink(elsewhere.File("mine"), folder.File("Datas"));
    // Moves the clock on so that the second backup is made at a different time from the first.
    engine::Clock::Advance(engine::TimeSpan::FromSeconds(5));
    tools.ClearUserConfig();
    engine::Clock::Reset();
    EXPECT_EQ(Bytes(elsewhere.File("mine/Important.json")), "outside");
    // Later saves need a real folder here, so a new one has to stand where the link was.
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("Datas")));
    EXPECT_FALSE(std::filesystem::is_symlink(folder.File("Datas")));
    // The order of directory entries is not defined, so all backups are searched. Exactly one may
    // hold Datas as a link, since the first wipe moved a link inside a real Datas.
    size_t linked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.File("Backups")))
        linked += std::filesystem::is_symlink(entry.path() / "Datas");
    EXPECT_EQ(linked, 1u);
}

}  // namespace
