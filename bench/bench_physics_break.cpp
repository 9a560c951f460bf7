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

constexpr int kRuns = 7;
constexpr int kMaxFixedSteps = 50 * 120;

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

int main() {
    using Clock = std::chrono::steady_clock;
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);

    int fixedSteps = 0;
    double engineSeconds = 1e300;
    for (int run = 0; run < kRuns; ++run) {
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
        engineSeconds = std::min(engineSeconds, Seconds(Clock::now() - begin));
        fixedSteps = steps;
    }

    double bareSeconds = 1e300;
    int bareRestStep = -1;
    for (int run = 0; run < kRuns; ++run) {
        bench::BareWorld world;
        world.Strike();
        auto begin = Clock::now();
        for (int step = 0; step < fixedSteps; ++step) {
            world.FixedStep();
            if (bareRestStep < 0 && world.AllAsleep()) bareRestStep = step + 1;
        }
        bareSeconds = std::min(bareSeconds, Seconds(Clock::now() - begin));
    }

    const double simulated = fixedSteps * static_cast<double>(bench::kFixedStep);
    std::printf("break: %.2f s of play to rest, %d fixed steps, %d sub-steps (%d per fixed step)\n",
                simulated, fixedSteps, fixedSteps * bench::kSubSteps, bench::kSubSteps);
    std::printf("bare Bullet world of the same bodies came to rest after %d fixed steps\n", bareRestStep);
    bench::Report("break, wall time per simulated second", engineSeconds / simulated,
                  bareSeconds / simulated);
    return 0;
}
