// The game killed with SIGKILL again and again during its start-up and saves (tools/kill-loop, a
// bounded number of times): after the next start no temporary file is left and every saved file reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/SavedPlaces.h"
#include "engine/json/Json.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"
#include "protocol/BackendKey.h"
#include "services/NetWorkMgr.h"
#include "support/ChildProcess.h"
#include "support/TempDataFolder.h"

namespace {

constexpr int kKills = 8;

TEST(LeftoverSweep, OnlyTheGamesOwnTemporaryFilesBesideItsSavesGo) {
    test::TempDataFolder data;
    const std::pair<const char*, bool> cases[] = {
        // Other programs' and the player's files, whatever they look like.
        {".env.backup", false},
        {".gitignore.keepme", false},
        {"projects/.todo.201901", false},
        {"music/.playlist.m3u8xx", false},
        {"projects/notes/deep/.x.abcdef", false},
        {".prefs.json.Ab12Cd", false},
        // The game's marker, but not beside a file the game saves there.
        {".settings.json.billiards-tmp.Ab12Cd", false},
        {".notes.txt.billiards-tmp.Ab12Cd", false},
        {"projects/.prefs.json.billiards-tmp.Ab12Cd", false},
        {"Backups/20260101-000000/.prefs.json.billiards-tmp.Ab12Cd", false},
        // Left by saves cut short.
        {".prefs.json.billiards-tmp.Ab12Cd", true},
        {".backend.key.billiards-tmp.Ab12Cd", true},
        {".attribution_id.billiards-tmp.Ab12Cd", true},
        {".device_id.billiards-tmp.Ab12Cd", true},
        {".PlayerData.json.billiards-tmp.Ab12Cd", true},
        {"Datas/.UserNodeDataPath.json.billiards-tmp.Ab12Cd", true},
        {"Datas/Scripts/.notes.billiards-tmp.Ab12Cd", true},
    };
    for (const auto& [name, _] : cases) {
        std::filesystem::create_directories(data.File(name).parent_path());
        std::ofstream(data.File(name)) << "x";
    }
    engine::AtomicFile::RemoveLeftovers(data.Path(), GameSavedPlaces());
    for (const auto& [name, removed] : cases)
        EXPECT_EQ(std::filesystem::exists(data.File(name)), !removed) << name;
}

TEST(KillLoop, AfterRepeatedKillsTheNextStartLeavesNoTemporaryFileAndEveryFileReads) {
    test::TempDataFolder folder;
    auto data = folder.Path() / "game";
    // Leftovers as a kill between the write and the rename of a save leaves them.
    std::filesystem::create_directories(data / "Datas");
    for (const char* name :
         {".prefs.json.billiards-tmp.Qw3rTy", "Datas/.UserNodeDataPath.json.billiards-tmp.a1B2c3",
          ".backend.key.billiards-tmp.Zx9Yw8"})
        std::ofstream(data / name) << "{\"cut";

    auto env = test::ChildProcess::EnvironmentWithout({"BILLIARDS_DATA_DIR=", "BILLIARDS_SETTING_"});
    test::ChildProcess loop(
        {BILLIARDS_KILL_LOOP, BILLIARDS_GAME_EXE, data.string(), std::to_string(kKills), "2000"}, env);
    ASSERT_TRUE(loop.Started());
    std::string line;
    for (int i = 0; i <= kKills; ++i)
        line = loop.ReadLine(60000);
    EXPECT_EQ(line, "no temporary file left after " + std::to_string(kKills) + " kills");
    EXPECT_EQ(loop.WaitForExit(60000), 0);

    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        std::string name = entry.path().filename();
        EXPECT_FALSE(engine::AtomicFile::IsTemporaryName(name)) << entry.path();
        if (entry.is_regular_file() && (name.ends_with(".json") || name == "prefs.json")) {
            auto text = engine::Files::ReadAllText(entry.path());
            ASSERT_TRUE(text) << entry.path();
            EXPECT_TRUE(engine::ParseJson(*text)) << entry.path() << ": " << *text;
        }
    }
    auto prefs = engine::ParseJson(*engine::Files::ReadAllText(data / "prefs.json"));
    ASSERT_TRUE(prefs && prefs->contains(NetWorkMgr::NetWorkUIDKey));
    EXPECT_TRUE(NetWorkMgr::IsUsableAccountId((*prefs)[NetWorkMgr::NetWorkUIDKey].get<std::string>()));
    std::ifstream key(data / "backend.key");
    std::string keyText;
    key >> keyText;
    EXPECT_TRUE(BackendKey::IsValid(keyText));
}

}  // namespace
