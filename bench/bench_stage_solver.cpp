// The stage solver's workload: candidate shots simulated per second, each played on a copy of the
// whole match (a forked process: the main scene, the match controller, the real table and balls) from
// the aim to the shot's end, one copy at a time and one per core. Against the bare Bullet world
// stepping the same bodies (the stage's table boxes, trigger volumes, balls where they stand and
// their tap targets) with each candidate's strike at the step its copy struck, the game's end-of-roll
// damping, and the fixed steps its copy played with the balls it had awake kept awake, in the same
// run.
#include <unistd.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "BenchTiming.h"
#include "ForkedWork.h"
#include "HeadlessGame.h"
#include "PhysicsBenchTable.h"
#include "ShotPlay.h"
#include "StageSolver.h"
#include "TableBenchStage.h"
#include "core/EventMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "match/GameCtl.h"
#include "table/cue/CueCtl.h"

namespace {

// An early stage with eight balls, as the match-shot benchmark plays it.
constexpr int kStageID = 18;
constexpr size_t kCandidates = 60;
constexpr int kRuns = 5;

// The fixed steps a candidate's copy plays: which balls are awake after each, and where the strike
// falls among them.
struct CopySteps {
    int strikeStep = 0;
    std::vector<uint32_t> awake;
};

// Plays the candidate once on a copy of its own that reports its steps.
CopySteps RecordCopySteps(solver::HeadlessGame& headless, const solver::SolverShot& shot) {
    const std::string text = solver::FinishForked(solver::StartForked([&] {
        GameCtl& game = *headless.Game();
        const std::vector<const BallCtlBase*> balls = bench::BallCtlsInWorld(game);
        std::vector<uint32_t> steps{0};  // the strike's step first
        engine::Runtime::Current().AddHook(engine::FramePhase::Physics,
                                           [&] { steps.push_back(bench::AwakeBalls(balls)); });
        EventMgr::Add(GameEvent::Power, engine::HandlerKey{&steps, "bench"},
                      [&](const std::any&) { steps[0] = static_cast<uint32_t>(steps.size() - 1); });
        solver::PlayShot(game, *headless.Slider(), shot, [&] { headless.Frame(); });
        return std::string(reinterpret_cast<const char*>(steps.data()), steps.size() * sizeof(uint32_t));
    }));
    std::vector<uint32_t> steps(text.size() / sizeof(uint32_t));
    std::memcpy(steps.data(), text.data(), steps.size() * sizeof(uint32_t));
    CopySteps copy;
    if (steps.empty()) return copy;
    copy.strikeStep = static_cast<int>(steps.front());
    copy.awake.assign(steps.begin() + 1, steps.end());
    return copy;
}

}  // namespace

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
    solver::HeadlessGame headless;
    if (!headless.StartStage(StageType::Normal, kStageID, 1)) {
        std::fprintf(stderr, "stage %d did not start\n", kStageID);
        return 1;
    }
    GameCtl& game = *headless.Game();
    const solver::MatchAccess access{[&] { return headless.Game(); }, [&] { return headless.Slider(); },
                                     [&] { headless.Frame(); }};
    // Strikes through the centre, which the bare world strikes too.
    solver::CandidateSet set;
    set.hitPoints = {{0, 0}};
    std::vector<solver::SolverShot> candidates = solver::Candidates(game, set);
    candidates.resize(std::min(candidates.size(), kCandidates));
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    std::vector<bench::TableBox> boxes;
    std::vector<bench::TriggerSpec> triggers;
    bench::TableBodies(*game.TableCtl, bench::BallMaterial(*game.MainBallCtl), boxes, triggers);
    const std::vector<btVector3> balls = bench::BallsInWorld(game);
    bench::BareWorld world(boxes, balls, triggers);
    world.AddTapTargets(bench::TapRadius(*game.MainBallCtl));
    world.UseGameRules();
    const CueCtl& cue = *game.cueCtl;
    // What each copy steps, from copies of their own (the physics world brought up to date first, as
    // the solver does before it makes its copies).
    engine::Physics::SyncTransforms();
    std::vector<CopySteps> copySteps;
    for (const solver::SolverShot& shot : candidates)
        copySteps.push_back(RecordCopySteps(headless, shot));

    // Each candidate's shot in the bare world: its steps, the strike at its step.
    auto bareRun = [&](size_t played, long& steps) {
        steps = 0;
        return bench::Seconds([&] {
            for (size_t i = 0; i < played; ++i) {
                world.Place(balls);
                world.RestAll();
                const engine::Vector3 f = CueCtl::StrikeForce(
                    candidates[i].direction, CueCtl::PowerFraction(candidates[i].power), cue.cuePower);
                const CopySteps& copy = copySteps[i];
                world.ReplayTurn(static_cast<int>(copy.awake.size()), copy.strikeStep,
                                 btVector3(f.x, f.y, f.z), btVector3(0, 0, 0), copy.awake);
                steps += static_cast<long>(copy.awake.size());
            }
        });
    };

    // Runs alternate, so that load from elsewhere on the machine falls on both sides alike.
    bench::Samples one, all, bare, copies;
    long simulated = 0, bareSteps = 0;
    size_t played = 0;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<solver::ShotOutcome> outcomes;
        const double oneSeconds =
            bench::Seconds([&] { solver::BestCandidate(access, candidates, 1, simulated, &outcomes); });
        played = outcomes.size();
        one.Add(oneSeconds / played);
        all.Add(bench::Seconds([&] { solver::BestCandidate(access, candidates, cores, simulated); }) /
                played);
        bare.Add(bareRun(played, bareSteps) / played);
        // What a candidate pays besides its shot: the copy made, ended and collected.
        copies.Add(bench::Seconds([&] {
                       for (size_t i = 0; i < played; ++i)
                           solver::FinishForked(solver::StartForked([] { return std::string("x"); }));
                   }) /
                   played);
    }

    std::printf(
        "normal stage %d, %zu candidate shots from the opening table (%zu balls in play), %.1f s "
        "simulated each\n",
        kStageID, played, balls.size(), bareSteps * static_cast<double>(bench::kFixedStep) / played);
    std::printf("candidates per second (medians): one process %.1f, %d cores %.1f, bare world %.1f\n",
                1 / one.Median(), cores, 1 / all.Median(), 1 / bare.Median());
    bench::Report("solver, one copy at a time, wall per candidate", one, bare);
    bench::Report("solver, a copy per core, wall per candidate", all, bare);
    bench::Report("a copy that plays nothing, per candidate", copies, bare);
    return 0;
}
