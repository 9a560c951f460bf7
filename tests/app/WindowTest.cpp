// The game in its window, under Xvfb with Mesa's software renderer: the program is run as a player
// would run it, and its screenshot is read back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/GuideFiles.h"
#include "support/Xvfb.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a failed run said beyond its info and warning lines (a sanitizer's report, say), short enough to
// read in a test log.
std::string Problems(const std::string& err) {
    std::istringstream lines(err);
    std::string line, problems;
    while (std::getline(lines, line) && problems.size() < 8000)
        if (line.rfind("[info]", 0) != 0 && line.rfind("[warning]", 0) != 0) problems += line + "\n";
    return problems;
}

class GameWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { display = std::make_unique<test::Xvfb>(); }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override {
        if (!display->running()) GTEST_SKIP() << display->reason();
        folder =
            fs::temp_directory_path() / ("billiards-window-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        test::WriteEveryGuideCompleted(folder / "data");
    }
    void TearDown() override {
        if (!HasFailure() && !folder.empty()) fs::remove_all(folder);
    }

    // Runs the game with these arguments (and --data-dir in the test's folder) on the virtual
    // display, or without any display; bounded to two minutes.
    GameRun Run(std::vector<std::string> args, bool withDisplay = true) {
        args.insert(args.end(), {"--data-dir", (folder / "data").string()});
        const fs::path out = folder / "out.txt", err = folder / "err.txt";
        pid_t pid = ::fork();
        if (pid == 0) {
            if (withDisplay) {
                ::setenv("DISPLAY", display->display().c_str(), 1);
            } else {
                ::unsetenv("DISPLAY");
            }
            ::unsetenv("WAYLAND_DISPLAY");
            // No sound card here: SDL's dummy audio driver keeps ALSA quiet.
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr))
                ::_exit(126);
            std::vector<char*> argv{const_cast<char*>(BILLIARDS_GAME_EXE)};
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(BILLIARDS_GAME_EXE, argv.data());
            ::_exit(127);
        }
        GameRun run;
        int status = 0;
        for (int i = 0; i < 1200; ++i) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (run.exitCode == -1 && ::kill(pid, 0) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        run.out = ReadAll(out);
        run.err = ReadAll(err);
        return run;
    }

    // The largest "most in a frame" figure of the --stats lines; -1 without any.
    static int MostDrawCalls(const std::string& out) {
        std::regex line(R"(stats: \d+ draw calls \(most in a frame: (\d+)\))");
        int most = -1;
        for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
            most = std::max(most, std::stoi((*it)[1]));
        return most;
    }

    // The figures of the last --stats line; -1 without any.
    struct Stats {
        int triangles = -1;
        int uiDrawCalls = -1;
        int uiTriangles = -1;
        double workMs = -1;
    };
    static Stats LastStats(const std::string& out) {
        std::regex line(
            R"(stats: \d+ draw calls \(most in a frame: \d+\), (\d+) triangles; UI pass: (\d+) draw )"
            R"(calls, (\d+) triangles; ([0-9.]+) ms of work a frame)");
        Stats stats;
        for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
            stats = {std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stod((*it)[4])};
        return stats;
    }

    static inline std::unique_ptr<test::Xvfb> display;
    fs::path folder;
};

// The main scene in the default window: its camera's background below the console's dark band,
// the band's glyphs, and a frame within the draw-call budget of a match screen.
TEST_F(GameWindow, MainSceneScreenshotShowsTheSceneAndTheConsoleText) {
    const fs::path png = folder / "main.png";
    GameRun run = Run({"--frames", "240", "--screenshot", png.string(), "--stats", "--console"});
    ASSERT_EQ(run.exitCode, 0) << Problems(run.err);
    EXPECT_NE(run.err.find("Window: 540 x 960"), std::string::npos) << run.err;
    test::Picture shot = test::ReadPicture(png);
    ASSERT_FALSE(shot.empty());
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);

    // The lower half is the node map: mostly its pages' dark blue.
    const int map =
        shot.Count(0, 500, 540, 960, [](const std::uint8_t* p) { return test::Near(p, 15, 38, 64); });
    EXPECT_GT(map, 540 * 460 / 2);
    // The console's band is dark, with light glyph pixels on it.
    const int dark = shot.Count(0, 0, 540, 470, [](const std::uint8_t* p) { return p[0] < 40 && p[2] < 60; });
    const int glyphs =
        shot.Count(0, 0, 540, 470, [](const std::uint8_t* p) { return p[0] > 170 && p[1] > 170; });
    EXPECT_GT(dark, 540 * 470 / 2);
    EXPECT_GT(glyphs, 400) << "no text on the console";

    const int drawCalls = MostDrawCalls(run.out);
    EXPECT_GE(drawCalls, 1) << run.out;
    EXPECT_LE(drawCalls, 150);
    // The map's panels, shapes and texts are the UI pass's; the work of a frame leaves out the wait.
    const Stats stats = LastStats(run.out);
    EXPECT_GE(stats.uiDrawCalls, 1) << run.out;
    EXPECT_GT(stats.uiTriangles, 1000) << run.out;
    EXPECT_GT(stats.workMs, 0) << run.out;
    // Under the software rasteriser the window is not multisampled.
    EXPECT_NE(run.err.find("no multisampling"), std::string::npos) << run.err;
    if (HasFailure()) shot.Save(folder / "failed.png");
}

// A stage in the window: the cloth over most of the table, its balls in their colours on it, the
// panel's texts around it, and a frame within the match screen's draw-call budget.
TEST_F(GameWindow, AStageShowsTheTableItsBallsAndThePanelWithinTheDrawCallBudget) {
    const fs::path png = folder / "stage.png";
    GameRun run = Run({"--stage", "10:1", "--frames", "360", "--fixed-dt", "0.0166", "--screenshot",
                       png.string(), "--stats"});
    ASSERT_EQ(run.exitCode, 0) << Problems(run.err);
    test::Picture shot = test::ReadPicture(png);
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);

    // The cloth's extent: the rows and columns mostly of the cloth's green.
    auto cloth = [](const std::uint8_t* p) { return test::Near(p, 23, 126, 74, 20); };
    int top = shot.height, bottom = 0, left = shot.width, right = 0;
    for (int y = 0; y < shot.height; ++y)
        if (shot.Count(0, y, shot.width, y + 1, cloth) > shot.width / 2) top = std::min(top, y), bottom = y;
    for (int x = 0; x < shot.width; ++x)
        if (shot.Count(x, 0, x + 1, shot.height, cloth) > shot.height / 2)
            left = std::min(left, x), right = x;
    ASSERT_LT(top, bottom);
    ASSERT_LT(left, right);
    // The upright table fills much of the portrait screen, and its cloth most of the table.
    EXPECT_GT((bottom - top) * (right - left), 540 * 960 * 2 / 5);
    EXPECT_GT(shot.Count(left, top, right, bottom, cloth), (bottom - top) * (right - left) * 3 / 4);

    // Stage 10 stands a yellow 1, a blue 2 and the ivory cue ball on the cloth.
    auto yellow = [](const std::uint8_t* p) { return p[0] > 190 && p[1] > 150 && p[2] < 70; };
    auto blue = [](const std::uint8_t* p) { return p[0] < 70 && p[1] < 110 && p[2] > 140; };
    auto ivory = [](const std::uint8_t* p) { return p[0] > 225 && p[1] > 225 && p[2] > 215; };
    const int inset = 30;  // clear of the panel's bars over the rails
    EXPECT_GT(shot.Count(left + inset, top + inset, right - inset, bottom - inset, yellow), 80);
    EXPECT_GT(shot.Count(left + inset, top + inset, right - inset, bottom - inset, blue), 80);
    EXPECT_GT(shot.Count(left + inset, top + inset, right - inset, bottom - inset, ivory), 150);

    // The panel's texts: the stage label's glyphs in the band above the cloth.
    auto glyph = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 150; };
    EXPECT_GT(shot.Count(0, 0, shot.width, top, glyph), 100);

    const int drawCalls = MostDrawCalls(run.out);
    EXPECT_GE(drawCalls, 1) << run.out;
    EXPECT_LE(drawCalls, 150);
    // Both passes: the table's meshes and the panel's UI.
    const Stats stats = LastStats(run.out);
    EXPECT_GE(stats.uiDrawCalls, 1) << run.out;
    EXPECT_GT(stats.triangles, stats.uiTriangles) << run.out;
    if (HasFailure()) shot.Save(folder / "failed.png");
}

// A window wider than the 9:16 screen shows the screen in the middle between black bars.
TEST_F(GameWindow, WideWindowLetterboxesTheScreen) {
    const fs::path png = folder / "wide.png";
    GameRun run = Run({"--frames", "60", "--window", "900x600", "--screenshot", png.string()});
    ASSERT_EQ(run.exitCode, 0) << Problems(run.err);
    test::Picture shot = test::ReadPicture(png);
    ASSERT_EQ(shot.width, 900);
    ASSERT_EQ(shot.height, 600);
    const int screenWidth = 600 * 1080 / 1920;  // 337
    const int bar = (900 - screenWidth) / 2;
    auto black = [](const std::uint8_t* p) { return p[0] < 8 && p[1] < 8 && p[2] < 8; };
    EXPECT_EQ(shot.Count(0, 0, bar - 2, 600, black), (bar - 2) * 600);
    EXPECT_EQ(shot.Count(900 - bar + 2, 0, 900, 600, black), (bar - 2) * 600);
    EXPECT_LT(shot.Count(bar + 2, 0, 900 - bar - 2, 600, black), 100);
}

TEST_F(GameWindow, WithoutADisplayOrWithHeadlessTheGameRunsHeadless) {
    GameRun noDisplay = Run({"--frames", "5"}, false);
    EXPECT_EQ(noDisplay.exitCode, 0) << noDisplay.err;
    EXPECT_NE(noDisplay.err.find("No display: running headless"), std::string::npos) << noDisplay.err;

    // A screenshot cannot be had headless: said, and not reported as success.
    const fs::path png = folder / "none.png";
    GameRun headless = Run({"--headless", "--frames", "5", "--screenshot", png.string()});
    EXPECT_EQ(headless.exitCode, 1);
    EXPECT_NE(headless.err.find("--screenshot needs the window"), std::string::npos) << headless.err;
    EXPECT_FALSE(fs::exists(png));
}

TEST_F(GameWindow, BadWindowSizesAreRefused) {
    for (const char* size : {"540", "0x960", "540x", "axb", "20x20", "99999x960"}) {
        GameRun run = Run({"--window", size, "--frames", "1"});
        EXPECT_EQ(run.exitCode, 2) << size;
        EXPECT_NE(run.err.find("--window takes WIDTHxHEIGHT"), std::string::npos) << size << run.err;
    }
}

TEST_F(GameWindow, BadAntialiasModesAreRefused) {
    for (const char* mode : {"4", "yes", ""}) {
        GameRun run = Run({"--antialias", mode, "--frames", "1"});
        EXPECT_EQ(run.exitCode, 2) << mode;
        EXPECT_NE(run.err.find("--antialias takes auto, on or off"), std::string::npos) << mode << run.err;
    }
}

}  // namespace
