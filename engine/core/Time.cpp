/*
 * Reads and writes the clock values in the current Runtime's TimeState, and passes quit requests
 * to that Runtime. Nothing is stored here, so settings such as the time scale belong to one
 * Runtime. The inFixedStep flag decides whether the general clock readings come from the frame or
 * from the fixed step.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {
TimeState& T() {
    return Runtime::Current().time();
}
}  // namespace

float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
// Switches together with deltaTime, so both describe the same step; time() narrows this result and
// follows the switch too.
double Time::timeAsDouble() {
    return T().inFixedStep ? T().fixedTime : T().time;
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(T().fixedTime);
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN values fail the comparison and become 0.0001, so the stored step
    // stays positive.
    T().fixedDeltaTime = seconds > 0.0001f ? seconds : 0.0001f;
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    T().timeScale = scale < 0 ? 0 : scale;
}
float Time::maximumDeltaTime() {
    return T().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    T().maximumDeltaTime = seconds;
}
int64_t Time::frameCount() {
    return T().frameCount;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().realtimeSinceStartup);
}
double Time::realtimeSinceStartupAsDouble() {
    return T().realtimeSinceStartup;
}
bool Time::inFixedTimeStep() {
    return T().inFixedStep;
}

int Application::targetFrameRate() {
    return T().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    T().targetFrameRate = fps;
}
void Application::Quit() {
    Runtime::Current().RequestQuit();
}
bool Application::isQuitting() {
    return Runtime::Current().QuitRequested();
}

}  // namespace engine
