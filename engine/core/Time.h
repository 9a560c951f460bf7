#pragma once
// Frame time of the running engine. Inside FixedUpdate, deltaTime reads the fixed step.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;  // scaled seconds at the start of this frame
    double unscaledTime = 0;
    double fixedTime = 0;  // scaled seconds of the fixed step being run (or last run)
    double realtimeSinceStartup = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // most scaled time fed to fixed steps in one frame
    int targetFrameRate = -1;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int64_t frameCount();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static bool inFixedTimeStep();
};

class Application {
  public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Asks the program to stop after the current frame.
    static void Quit();
    static bool isQuitting();
};

}  // namespace engine
