// The stage solver's workload: candidate shots simulated per second, each played on a copy of the
// whole match (a forked process: the main scene, the match controller, the real table and balls) from
// the strike to the shot's end, one copy at a time and one per core. Against the bare Bullet world
// stepping the same bodies (the stage's table boxes, trigger volumes and balls where they stand) with
// each candidate's strike until they rest, in the same run.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#include "BenchTiming.h"
#include "HeadlessGame.h"
#include "PhysicsBenchTable.h"
#include "StageSolver.h"
#include "TableBenchStage.h"
#include "engine/core/Log.h"
#include "match/GameCtl.h"
#include "table/cue/CueCtl.h"

namespace {

// An early stage with eight balls, as the match-shot benchmark plays it.
constexpr int kStageID = 18;
constexpr size_t kCandidates = 120;
constexpr int kRuns = 3;
constexpr int kMaxFixedSteps = 50 * 120;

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

    long simulated = 0;
    const double one =
        bench::BestSeconds(kRuns, [&] { solver::BestCandidate(access, candidates, 1, simulated); });
    const double all =
        bench::BestSeconds(kRuns, [&] { solver::BestCandidate(access, candidates, cores, simulated); });

    std::vector<bench::TableBox> boxes;
    std::vector<bench::TriggerSpec> triggers;
    bench::TableBodies(*game.TableCtl, bench::BallMaterial(*game.MainBallCtl), boxes, triggers);
    const std::vector<btVector3> balls = bench::BallsInPlay(game);
    bench::BareWorld world(boxes, balls, triggers);
    const CueCtl& cue = *game.cueCtl;
    long bareSteps = 0;
    const double bare = bench::BestSeconds(kRuns, [&] {
        bareSteps = 0;
        for (const solver::SolverShot& shot : candidates) {
            world.Place(balls);
            world.RestAll();
            const engine::Vector3 f =
                CueCtl::StrikeForce(shot.direction, CueCtl::PowerFraction(shot.power), cue.cuePower);
            world.Strike(btVector3(f.x, f.y, f.z), btVector3(0, 0, 0));
            bareSteps += world.RunToRest(kMaxFixedSteps);
        }
    });

    const double n = static_cast<double>(candidates.size());
    std::printf("normal stage %d, %zu candidate shots from the opening table (%zu balls in play)\n", kStageID,
                candidates.size(), balls.size());
    std::printf(
        "candidates per second: one process %.1f, %d cores %.1f, bare world %.1f (%.1f s simulated each)\n",
        n / one, cores, n / all, n / bare, bareSteps * static_cast<double>(bench::kFixedStep) / n);
    bench::Report("solver, one copy at a time, wall per candidate", one / n, bare / n);
    bench::Report("solver, a copy per core, wall per candidate", all / n, bare / n);
    return 0;
}
