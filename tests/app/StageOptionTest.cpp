// The game program's development option --stage TYPE:ID: the stage starts once the main scene is
// up; a malformed value or a stage that cannot start ends the program with exit code 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "engine/json/Json.h"
#include "engine/storage/Files.h"
#include "support/GuideFiles.h"
#include "support/TempDataFolder.h"

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// The program headless on the test's data folder, its standard output and error together.
ProgramRun RunGame(const std::string& arguments, const test::TempDataFolder& folder) {
    test::WriteEveryGuideCompleted(folder.Path());
    const std::string command = std::string(BILLIARDS_GAME_EXE) + " --headless --data-dir '" +
                                folder.Path().string() + "' " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(StageOption, TheStageStartsAfterStartUpAndWaitsForInput) {
    test::TempDataFolder folder;
    ProgramRun run = RunGame("--stage 10:1 --frames 300", folder);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Stage 10:1 started"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ended"), std::string::npos) << "the stage waits for a shot";
}

// As from the map's AI node, the duel's opponent is its stage's row of the AI table (its cue for the
// opponent's turns).
TEST(StageOption, ADuelStartsWithItsStagesOpponent) {
    test::TempDataFolder folder;
    ProgramRun run = RunGame("--stage 70:2 --frames 300", folder);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Stage 70:2 started"), std::string::npos) << run.output;
    auto prefs = engine::ParseJson(engine::Files::ReadAllText(folder.Path() / "prefs.json").value_or(""));
    ASSERT_TRUE(prefs && prefs->contains("PlayerData_1.0"));
    auto player = engine::ParseJson((*prefs)["PlayerData_1.0"].get<std::string>());
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["AIStageUID"], 2);
    EXPECT_FALSE((*player)["BOSSCue"].get<std::string>().empty());
}

TEST(StageOption, ABadValueEndsTheProgramWithExitCode2) {
    test::TempDataFolder folder;
    const std::pair<const char*, const char*> cases[] = {
        {"--stage 10", "needs TYPE:ID"},
        {"--stage 15:1", "TYPE must be a stage type number"},
        {"--stage 10:zero", "ID must be a whole number above 0"},
        {"--stage", "needs TYPE:ID"},
        {"--stage 10:9999 --frames 600", "stage 10:9999 cannot start"},
        {"--frames nan", "--frames needs a number"},
        {"--frames inf", "--frames needs a number"},
    };
    for (const auto& [arguments, message] : cases) {
        ProgramRun run = RunGame(arguments, folder);
        EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(message), std::string::npos) << arguments << "\n" << run.output;
    }
}

}  // namespace

namespace {

// The debug tools exist only in a run with --debug.
TEST(DebugOption, OnlyADebugRunPlacesTheConsoleAndTheKeys) {
    for (const bool debug : {false, true}) {
        test::TempDataFolder folder;
        ProgramRun run = RunGame(std::string(debug ? "--debug " : "") + "--frames 200", folder);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("Debug tools placed") != std::string::npos, debug) << run.output;
    }
}

}  // namespace
