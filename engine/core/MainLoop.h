#pragma once
// Drives a Runtime from the wall clock (the program's loop; tests step the runtime themselves).
#include <cstdint>

namespace engine {

class Runtime;

struct MainLoopOptions {
    int64_t maxFrames = -1;     // stop after this many frames (-1: until quit)
    double fixedFrameTime = 0;  // > 0: every frame lasts this long, and the loop does not sleep
};

// Runs frames until Application::Quit, a termination signal or maxFrames; paces to the
// target frame rate (60 when none is set). Returns the number of frames run.
int64_t RunMainLoop(Runtime& runtime, const MainLoopOptions& options);
// Whether a termination signal (SIGTERM, SIGINT) arrived during RunMainLoop: long work inside a frame
// (a script call) looks at it to end early, so that the program stops within a second.
bool StopSignalled();

}  // namespace engine
