// The game killed with SIGKILL again and again during its start-up and saves (tools/kill-loop, a
// bounded number of times): after the next start no temporary file is left and every saved file reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/json/Json.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"
#include "protocol/BackendKey.h"
#include "services/NetWorkMgr.h"
#include "support/ChildProcess.h"
#include "support/TempDataFolder.h"

namespace {

constexpr int kKills = 8;

TEST(KillLoop, AfterRepeatedKillsTheNextStartLeavesNoTemporaryFileAndEveryFileReads) {
    test::TempDataFolder folder;
    auto data = folder.Path() / "game";
    // Leftovers as a kill between the write and the rename of a save leaves them.
    std::filesystem::create_directories(data / "Datas");
    for (const char* name :
         {".prefs.json.Qw3rTy", "Datas/.UserNodeDataPath.json.a1B2c3", ".backend.key.Zx9Yw8"})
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
