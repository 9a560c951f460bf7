// The game's executable: parses the command line, composes the game and runs its frame loop, in a
// desktop window when there is a display (headless otherwise, or with --headless).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/DevDebug.h"
#include "app/DevEditor.h"
#include "app/DevStage.h"
#include "app/DevTowns.h"
#include "app/GameScenes.h"
#include "app/SavedPlaces.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/gl/DesktopWindow.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/sdk/AdStandInPanel.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveQueue.h"
#include "server/EmbeddedBackend.h"
#include "ui/Loading.h"

namespace {

// Filled by Parse. The nested window and loop options start from the engine's own defaults and
// change only where an option names them; an empty stage, dataDir or screenshot means that none
// was asked for.
struct Options {
    bool headless = false;
    bool stats = false;
    bool console = false;
    std::string dataDir;
    std::string screenshot;
    engine::WindowOptions window;
    engine::MainLoopOptions loop;
    std::optional<DevStage> stage;
    bool wizard = false;
    bool towns = false;
    bool editor = false;
    bool debug = false;
};

void PrintUsage() {
    std::fprintf(
        stderr,
        "usage: billiards [--headless] [--window WxH] [--frames N] [--fixed-dt SECONDS] [--data-dir DIR]\n"
        "                 [--screenshot FILE] [--stats] [--console] [--stage TYPE:ID] [--wizard]\n"
        "                 [--antialias auto|on|off]\n"
        "  --headless        run without a window\n"
        "  --window WxH      the window's size in pixels (default 540x960)\n"
        "  --frames N        stop after N frames\n"
        "  --fixed-dt S      make every frame last S seconds and run as fast as possible\n"
        "  --data-dir DIR    keep saved state in DIR\n"
        "  --screenshot FILE write a PNG of the last frame when the game stops\n"
        "  --stats           print draw calls and triangles (all and the UI's), the work of a frame\n"
        "                    and the time from frame to frame, every second\n"
        "  --antialias MODE  4x multisampling: auto (off under a software rasteriser), on or off\n"
        "  --console         show the log on the screen\n"
        "  --stage TYPE:ID   start that stage once the main scene is up (development)\n"
        "  --wizard          go through the first-run set-up wizard after start-up (development)\n"
        "  --towns           open the towns panel once the main scene is up (development)\n"
        "  --editor          open the stage editor once the main scene is up (development)\n"
        "  --debug           debug tips, the debug console and the test keys P, O, L, S (development)\n");
}

bool ParseNumber(std::string_view text, double& out) {
    // strtod needs a terminated string, which a view doesn't promise: ParseSize passes the "540"
    // out of "540x960", whose next character is the x.
    std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // "nan" and "inf" read as numbers but bound nothing.
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

// "540x960": both at least 64 and at most 8192.
bool ParseSize(std::string_view text, int& width, int& height) {
    // Splits at the first x. A second one stays in the height, so "540x960x2" fails as the number
    // "960x2".
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    double w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    // The bounds are tested first, so the casts to int only see values that fit. The casts then
    // catch fractions: 540.5 becomes 540, which differs, and is refused.
    if (w < 64 || h < 64 || w > 8192 || h > 8192 || w != static_cast<int>(w) || h != static_cast<int>(h))
        return false;
    // Written only once both numbers have passed, so a refused size leaves the caller's width and
    // height as they were.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Returns false at the first bad argument, after which main prints the usage and exits with 2. The
// two lambdas below share the loop's index and move it on when they take a value.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Reads the argument after the current one as a number. The index moves only on success,
        // so the message still names the option and not its value.
        auto value = [&](double& out) {
            if (i + 1 >= argc || !ParseNumber(argv[i + 1], out)) {
                std::fprintf(stderr, "billiards: %s needs a number\n", argv[i]);
                return false;
            }
            ++i;
            return true;
        };
        auto text = [&](std::string& out, const char* what) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "billiards: %s needs %s\n", argv[i], what);
                return false;
            }
            out = argv[++i];
            return true;
        };
        double number = 0;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            // The upper bound keeps the cast below in range, as an int64_t ends near 9.2e18. A
            // fraction is cut off: 2.5 gives 2 frames.
            if (!value(number) || number < 0 || number > 1e18) return false;
            options.loop.maxFrames = static_cast<int64_t>(number);
        } else if (arg == "--fixed-dt") {
            // Zero is refused as well, since with frames of no length the game's time would stand
            // still.
            if (!value(number) || number <= 0) return false;
            options.loop.fixedFrameTime = number;
        } else if (arg == "--data-dir") {
            if (!text(options.dataDir, "a folder")) return false;
        } else if (arg == "--screenshot") {
            if (!text(options.screenshot, "a file")) return false;
        } else if (arg == "--window") {
            std::string size;
            if (!text(size, "a size such as 540x960")) return false;
            if (!ParseSize(size, options.window.width, options.window.height)) {
                std::fprintf(stderr, "billiards: --window takes WIDTHxHEIGHT (64 to 8192), not '%s'\n",
                             size.c_str());
                return false;
            }
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--antialias") {
            std::string mode;
            if (!text(mode, "auto, on or off")) return false;
            if (mode == "auto") {
                options.window.antialiasing = engine::Antialiasing::Auto;
            } else if (mode == "on") {
                options.window.antialiasing = engine::Antialiasing::On;
            } else if (mode == "off") {
                options.window.antialiasing = engine::Antialiasing::Off;
            } else {
                std::fprintf(stderr, "billiards: --antialias takes auto, on or off, not '%s'\n",
                             mode.c_str());
                return false;
            }
        } else if (arg == "--console") {
            options.console = true;
        } else if (arg == "--stage") {
            // This text stands when nothing follows --stage; otherwise ParseDevStage can replace
            // it with its own reason. Either way the empty stage below is what marks the failure.
            std::string error = "needs TYPE:ID";
            if (i + 1 < argc) options.stage = ParseDevStage(argv[++i], error);
            if (!options.stage) {
                std::fprintf(stderr, "billiards: --stage %s\n", error.c_str());
                return false;
            }
        } else if (arg == "--editor") {
            options.editor = true;
        } else if (arg == "--debug") {
            options.debug = true;
        } else if (arg == "--wizard") {
            options.wizard = true;
        } else if (arg == "--towns") {
            options.towns = true;
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "billiards: unknown argument '%s'\n", argv[i]);
            return false;
        }
    }
    return true;
}

// The window when one can be opened; null (said once) for a headless run.
std::unique_ptr<engine::DesktopWindow> OpenWindow(const Options& options, engine::Runtime& runtime) {
    // Asked before the display is probed, so a run with --headless doesn't report a missing
    // display.
    if (options.headless) return nullptr;
    if (!engine::DesktopWindow::DisplayAvailable()) {
        engine::Log::Info("No display: running headless");
        return nullptr;
    }
    auto atlas = engine::GlyphAtlas::CreateDefault();
    // The window and the UI's text share this one atlas. It becomes the UI's glyph source only
    // after the window has opened, so a headless run never sets one.
    auto window = engine::DesktopWindow::Open(options.window, atlas);
    if (!window) {
        engine::Log::Info("No window could be opened: running headless");
        return nullptr;
    }
    engine::ui::SetGlyphSource(atlas);
    window->Attach(runtime);
    // Frames are captured only when a screenshot was asked for; main saves it after the loop has
    // ended.
    window->SetCaptureFrames(!options.screenshot.empty());
    window->SetPrintStats(options.stats);
    // Reached only with a window, so a headless run doesn't switch the audio to SDL.
    engine::AudioSystem::Current().UseSdlBackend();
    return window;
}

}  // namespace

// Exit codes: 2 for bad arguments, else the development stage's code if it isn't 0, else 1 when a
// requested screenshot wasn't written, else 0.
int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        PrintUsage();
        return 2;
    }
    // Comes first because the log, the leftovers and the saved state below are all located through
    // the data folder.
    if (!options.dataDir.empty()) engine::DataFolder::SetPath(options.dataDir);
    engine::Log::SetFile(engine::DataFolder::FullPath("billiards.log").string());
    // Cleared before the backend and the game start, so that nothing they write in this run can be
    // among the leftovers.
    engine::AtomicFile::RemoveLeftovers(engine::DataFolder::Path(), GameSavedPlaces());
    EmbeddedBackend::StartIfConfigured();
    int64_t frames = 0;
    // Starts as true so that a run without --screenshot counts as a success.
    bool screenshotWritten = true;
    {
        // The runtime goes first, so that its requests and threads end before the backend does.
        engine::Runtime runtime;
        // Declared after the runtime it attaches to, so that it is destroyed first even if the
        // block is left early.
        auto window = OpenWindow(options, runtime);
        if (!window && !options.screenshot.empty()) {
            engine::Log::Error("--screenshot needs the window: no screenshot is written");
            // The game still runs without the picture; only the exit code tells of it at the end.
            screenshotWritten = false;
        }
        if (!window && options.stats)
            engine::Log::Info("--stats counts what the window draws: nothing headless");
        // In the window a person watches the stand-in network's ads; headless they play by script.
        if (window) engine::AdStandInPanel::Install();
        SetErrorConsoleShown(options.console);
        // The game has to be composed before its first scene is loaded.
        ComposeGame();
        // Set before the loading scene is requested, so that the scene finds its changed
        // destination when it finishes.
        if (options.wizard) Loading::sceneAfterLoading = kAvatarSceneName;
        engine::SceneManager::LoadScene(kLoadingSceneName);
        // The development options only schedule their work here, because the main scene they wait
        // for comes up once the loop runs. They are independent of each other, so several can be
        // given in one run.
        if (options.stage) ScheduleDevStage(*options.stage);
        if (options.towns) ScheduleTownsPanel();
        if (options.editor) ScheduleDevEditor();
        if (options.debug) ScheduleDevDebug();
        // Holds the main thread until the game stops, or until the limit set by --frames is
        // reached.
        frames = engine::RunMainLoop(runtime, options.loop);
        // Saved ahead of the flush, so that anything this adds to the queue is written as well.
        engine::PlayerPrefs::Save();
        engine::SaveQueue::Flush();  // every queued save on disk before the window goes
        // The picture comes from the window, so it has to be saved before the window is reset
        // below.
        if (window && !options.screenshot.empty())
            screenshotWritten = window->SaveScreenshot(options.screenshot);
        // Closed by hand, while the runtime it is attached to still exists and before the UI lets
        // go of the atlas.
        window.reset();
        engine::ui::SetGlyphSource(nullptr);
    }
    EmbeddedBackend::Stop();
    engine::Log::Infof("Stopped after {} frames", frames);
    // A development stage's own failure outranks a missing screenshot: if it gives 3 and the
    // picture failed too, the process returns 3.
    if (DevStageExitCode() != 0) return DevStageExitCode();
    return screenshotWritten ? 0 : 1;
}
