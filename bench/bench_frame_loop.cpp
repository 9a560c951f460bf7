// Frame-loop overhead: 1,000 objects with an empty Update and 16 with FixedUpdate, one simulated
// second at 60 frames per second and 0.02 s fixed steps, against a bare loop making the same virtual
// calls from a vector.
#include <memory>
#include <vector>

#include "BenchTiming.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// Being volatile, it forces a real read and write on each call, so the compiler cannot drop the
// otherwise empty updates from either side.
volatile int sink = 0;

class Updating : public engine::Behaviour {
  public:
    void Update() override { sink = sink + 1; }
};

class Fixed : public engine::Behaviour {
  public:
    void FixedUpdate() override { sink = sink + 1; }
};

constexpr int kUpdating = 1000;
constexpr int kFixed = 16;
constexpr int kFramesPerSecond = 60;
// One second divided by the 0.02 s fixed step gives 50; the bare loop needs this count to match
// the engine's work.
constexpr int kFixedStepsPerSecond = 50;
constexpr int kSeconds = 20;

}  // namespace

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::Runtime runtime;
    for (int i = 0; i < kUpdating; ++i)
        engine::GameObject::Create("u")->AddComponent<Updating>();
    for (int i = 0; i < kFixed; ++i)
        engine::GameObject::Create("f")->AddComponent<Fixed>();
    // The first step runs before timing, so one-time work on the new components stays out of the
    // result.
    runtime.Step(0);

    // Each run makes 60 * 20 = 1,200 steps, which comes to 1,200,000 Update calls.
    double engineSeconds = bench::BestSeconds(7, [&] {
        for (int f = 0; f < kFramesPerSecond * kSeconds; ++f)
            runtime.Step(1.0 / kFramesPerSecond);
    });

    // These components belong to no GameObject, so the runtime does not update them; calls through
    // the base pointer stay virtual, as in the engine.
    std::vector<std::unique_ptr<engine::Behaviour>> bare;
    for (int i = 0; i < kUpdating; ++i)
        bare.push_back(std::make_unique<Updating>());
    std::vector<std::unique_ptr<engine::Behaviour>> bareFixed;
    for (int i = 0; i < kFixed; ++i)
        bareFixed.push_back(std::make_unique<Fixed>());
    // Per simulated second this makes 60,000 Update and 800 FixedUpdate calls.
    double bareSeconds = bench::BestSeconds(7, [&] {
        for (int s = 0; s < kSeconds; ++s) {
            for (int f = 0; f < kFramesPerSecond; ++f)
                for (auto& b : bare)
                    b->Update();
            for (int f = 0; f < kFixedStepsPerSecond; ++f)
                for (auto& b : bareFixed)
                    b->FixedUpdate();
        }
    });
    bench::Report("frame loop, per simulated second", engineSeconds / kSeconds, bareSeconds / kSeconds);
    return 0;
}
