// The game's executable: parses the command line, composes the game and runs its frame loop.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace {

struct Options {
    bool headless = false;
    engine::MainLoopOptions loop;
};

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: billiards [--headless] [--frames N] [--fixed-dt SECONDS]\n"
                 "  --headless        run without a window\n"
                 "  --frames N        stop after N frames\n"
                 "  --fixed-dt S      make every frame last S seconds and run as fast as possible\n");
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
    engine::Runtime runtime;
    if (!options.headless) engine::Log::Info("No desktop window yet: running headless");
    runtime.RegisterScene("Empty", [] {});
    engine::SceneManager::LoadScene("Empty");
    int64_t frames = engine::RunMainLoop(runtime, options.loop);
    engine::Log::Infof("Stopped after {} frames", frames);
    return 0;
}
