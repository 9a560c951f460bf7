// The game's executable: parses the command line, composes the game and runs its frame loop.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/GameScenes.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "server/EmbeddedBackend.h"

namespace {

struct Options {
    bool headless = false;
    std::string dataDir;
    engine::MainLoopOptions loop;
};

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: billiards [--headless] [--frames N] [--fixed-dt SECONDS] [--data-dir DIR]\n"
                 "  --headless        run without a window\n"
                 "  --frames N        stop after N frames\n"
                 "  --fixed-dt S      make every frame last S seconds and run as fast as possible\n"
                 "  --data-dir DIR    keep saved state in DIR\n");
}

bool ParseNumber(std::string_view text, double& out) {
    std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](double& out) {
            if (i + 1 >= argc || !ParseNumber(argv[i + 1], out)) {
                std::fprintf(stderr, "billiards: %s needs a number\n", argv[i]);
                return false;
            }
            ++i;
            return true;
        };
        double number = 0;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            if (!value(number) || number < 0) return false;
            options.loop.maxFrames = static_cast<int64_t>(number);
        } else if (arg == "--fixed-dt") {
            if (!value(number) || number <= 0) return false;
            options.loop.fixedFrameTime = number;
        } else if (arg == "--data-dir") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "billiards: --data-dir needs a folder\n");
                return false;
            }
            options.dataDir = argv[++i];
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

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        PrintUsage();
        return 2;
    }
    if (!options.dataDir.empty()) engine::DataFolder::SetPath(options.dataDir);
    engine::Log::SetFile(engine::DataFolder::FullPath("billiards.log").string());
    engine::AtomicFile::RemoveLeftovers(engine::DataFolder::Path());
    EmbeddedBackend::StartIfConfigured();
    int64_t frames = 0;
    {
        // The runtime goes first, so that its requests and threads end before the backend does.
        engine::Runtime runtime;
        if (!options.headless) engine::Log::Info("No desktop window yet: running headless");
        RegisterGameTemplates();
        RegisterGameScenes();
        InstallGameHooks();
        engine::SceneManager::LoadScene(kLoadingSceneName);
        frames = engine::RunMainLoop(runtime, options.loop);
        engine::PlayerPrefs::Save();
    }
    EmbeddedBackend::Stop();
    engine::Log::Infof("Stopped after {} frames", frames);
    return 0;
}
