/*
 * Runs a Runtime frame by frame, with a time step that is either measured or fixed. RunMainLoop
 * takes over SIGINT and SIGTERM while it runs; the handler just sets a shared flag, which the loop
 * reads between frames and StopSignalled reads from inside one. The flag is cleared on entry and
 * on exit, so it has a meaning only during a run.
 */
#include "engine/core/MainLoop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/Runtime.h"

namespace engine {
namespace {
std::atomic<bool> stopSignal{false};
extern "C" void OnStopSignal(int) {
    stopSignal = true;
}
}  // namespace

bool StopSignalled() {
    return stopSignal.load(std::memory_order_relaxed);
}

int64_t RunMainLoop(Runtime& runtime, const MainLoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    stopSignal = false;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    int64_t frames = 0;
    auto last = Clock::now();
    while (!runtime.QuitRequested() && !stopSignal && (options.maxFrames < 0 || frames < options.maxFrames)) {
        int fps = runtime.time().targetFrameRate > 0 ? runtime.time().targetFrameRate : 60;
        auto frameLength = std::chrono::duration<double>(1.0 / fps);
        double dt;
        if (options.fixedFrameTime > 0) {
            dt = options.fixedFrameTime;
        } else {
            auto now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
            // There is no earlier frame to measure, so the first one gets the nominal length, 0.02
            // at a target rate of 50.
            if (frames == 0) dt = frameLength.count();
        }
        auto begin = Clock::now();
        runtime.Step(dt);
        ++frames;
        if (options.fixedFrameTime <= 0) {
            auto spent = Clock::now() - begin;
            // A step that overruns the frame is followed by no sleep, and its real length shows in
            // the next dt.
            if (spent < frameLength)
                std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(frameLength - spent));
        }
    }
    runtime.NotifyQuit();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    stopSignal = false;
    return frames;
}

}  // namespace engine
