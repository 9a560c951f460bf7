// A 16-ball break at full power, simulated until every ball rests: wall time per simulated second
// of play through the engine (frame loop, components, sync, write-back, contact callbacks), against
// a bare Bullet world stepping the same bodies with the same sub-steps, drag and sleep rule.
#include <chrono>
#include <cstdio>

#include "BenchTiming.h"
#include "PhysicsBenchTable.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

constexpr int kRuns = 15;
constexpr int kMaxFixedSteps = 50 * 120;

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// One engine run of the break until rest: seconds, and the fixed steps it took.
double EngineRun(int& fixedSteps) {
    using Clock = std::chrono::steady_clock;
    auto runtime = std::make_unique<engine::Runtime>();
    engine::Physics::SetSubSteps(bench::kSubSteps);
    std::vector<engine::Rigidbody*> balls = bench::BuildEngineTable();
    engine::Physics::SyncTransforms();
    engine::Rigidbody* cue = balls.front();
    const btVector3& s = bench::kStrike;
    const btVector3& o = bench::kStrikeOffset;
    cue->AddForceAtPosition({s.x(), s.y(), s.z()}, cue->position() + engine::Vector3(o.x(), o.y(), o.z()),
                            engine::ForceMode::Impulse);
    auto begin = Clock::now();
    int steps = 0;
    for (; steps < kMaxFixedSteps; ++steps) {
        bool resting = true;
        for (engine::Rigidbody* b : balls)
            resting = resting && b->IsSleeping();
        if (resting) break;
        runtime->Step(bench::kFixedStep);
    }
    fixedSteps = steps;
    return Seconds(Clock::now() - begin);
}

// The same number of fixed steps in the bare world; reports when its balls came to rest.
double BareRun(int fixedSteps, int& restStep) {
    using Clock = std::chrono::steady_clock;
    bench::BareWorld world;
    world.Strike();
    restStep = -1;
    auto begin = Clock::now();
    for (int step = 0; step < fixedSteps; ++step) {
        world.FixedStep();
        if (restStep < 0 && world.AllAsleep()) restStep = step + 1;
    }
    return Seconds(Clock::now() - begin);
}

}  // namespace

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    // Runs alternate, so that load from elsewhere on the machine falls on both sides alike.
    int fixedSteps = 0;
    int bareRestStep = -1;
    bench::Samples engineSeconds, bareSeconds;
    for (int run = 0; run < kRuns; ++run) {
        engineSeconds.Add(EngineRun(fixedSteps));
        bareSeconds.Add(BareRun(fixedSteps, bareRestStep));
    }

    const double simulated = fixedSteps * static_cast<double>(bench::kFixedStep);
    std::printf("break: %.2f s of play to rest, %d fixed steps, %d sub-steps (%d per fixed step)\n",
                simulated, fixedSteps, fixedSteps * bench::kSubSteps, bench::kSubSteps);
    std::printf("bare Bullet world of the same bodies came to rest after %d fixed steps\n", bareRestStep);
    bench::Report("break, wall time per simulated second", engineSeconds.Scaled(1 / simulated),
                  bareSeconds.Scaled(1 / simulated));
    return 0;
}
