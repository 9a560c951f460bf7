// The opening shot of a shipped normal stage with the whole match running: the main scene with its
// UI, the match controller started through StartGame, the real balls, pockets and table, the cue
// turned over a few frames with its guide lines recomputed at every turn, the strike, the shot cycle
// (rest test, AllBallStop, faults) up to PowerEnd, in 1/60 s frames at the engine's fixed step.
// Printed as wall time per simulated second against a bare Bullet world stepping the same bodies
// (the stage's table boxes with their contact values and trigger volumes, its balls where they stand
// at the strike, at rest, and the strike's impulse) until they rest by its own sleep rule, run
// alternately in the same process.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "GameBench.h"
#include "PhysicsBenchTable.h"
#include "TableBenchStage.h"
#include "core/EventMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "match/GameCtl.h"
#include "stages/config/StageLoader.h"
#include "table/TableBuilder.h"
#include "table/cue/CueCtl.h"
#include "ui/Loading.h"

namespace {

constexpr int kRuns = 9;
constexpr double kFrame = 1.0 / 60;
// An early stage with eight balls: the opening aim is the auto-aim, and this shot pots two of them.
constexpr int kStageID = 18;
constexpr float kPower = 90;
// Frames of aiming before the strike: the cue turns a little each frame.
constexpr int kAimFrames = 20;
constexpr int kMaxFrames = 60 * 120;
constexpr int kMaxFixedSteps = 50 * 120;

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// What one game run leaves for the bare world: the bodies, the balls and the impulse.
struct Shot {
    std::vector<bench::TableBox> boxes;
    std::vector<bench::TriggerSpec> triggers;
    std::vector<btVector3> balls;
    btVector3 impulse;
    double simulated = 0;
    int pots = 0;
};

// The main scene as start-up leaves it, the stage started and aimed.
GameCtl* StartMatch(engine::Runtime& runtime) {
    bench::LoadMainScene(runtime, kFrame);
    GameCtl* game = GameCtl::Instance();
    if (!game ||
        !game->StartGame(StageType::Normal, kStageID, nullptr, nullptr, {}, 0, std::to_string(kStageID)))
        return nullptr;
    // Past the timed calls of the start (the cue model at 1.8 s, the panel at 2 s, 2.5 s).
    runtime.StepFrames(180, kFrame);
    return game->Stage ? game : nullptr;
}

double GameRun(Shot& shot) {
    using Clock = std::chrono::steady_clock;
    auto runtime = std::make_unique<engine::Runtime>();
    GameCtl* game = StartMatch(*runtime);
    if (!game) {
        std::fprintf(stderr, "stage %d did not start\n", kStageID);
        std::exit(1);
    }
    int powerEnds = 0, pots = 0;
    EventMgr::Add(GameEvent::PowerEnd, {&powerEnds, "bench"}, [&](const std::any&) { ++powerEnds; });
    EventMgr::Add(GameEvent::TargetBallIntoBag, {&pots, "bench"}, [&](const std::any&) { ++pots; });
    CueCtl* cue = game->cueCtl.Get();
    const engine::Vector3 aim = cue->PowDire;

    const double simStart = engine::Time::timeAsDouble();
    auto begin = Clock::now();
    for (int i = 0; i < kAimFrames; ++i) {
        const float turn = 0.2f * static_cast<float>(kAimFrames - 1 - i) / kAimFrames;
        cue->SetPowDire((aim + engine::Vector3(0, 0, turn)).normalized(), true);
        runtime->Step(kFrame);
    }
    // The table and the strike as they are at the strike (Power may correct the aim); the cue turns
    // to the next aim after the shot.
    std::vector<btVector3> balls = bench::BallsInPlay(*game);
    cue->Power(game->MainBallCtl->rgd.Get(), kPower, false);
    const engine::Vector3 force =
        CueCtl::StrikeForce(cue->PowDire, CueCtl::PowerFraction(kPower), cue->cuePower);
    EventMgr::Tigger(GameEvent::Power);
    for (int frame = 0; frame < kMaxFrames && powerEnds == 0; ++frame)
        runtime->Step(kFrame);
    const double seconds = Seconds(Clock::now() - begin);

    shot.simulated = engine::Time::timeAsDouble() - simStart;
    shot.pots = pots;
    if (shot.boxes.empty()) {
        bench::TableBodies(*game->TableCtl, bench::BallMaterial(*game->MainBallCtl), shot.boxes,
                           shot.triggers);
        shot.balls = std::move(balls);
        shot.impulse = btVector3(force.x, force.y, force.z);
    }
    Loading::isInit = false;
    return seconds;
}

// The same stage and strike on the table alone, as the table's break benchmark runs it: the table
// controller, the balls with their controllers, no scene around them and no shot cycle (the
// controller is disabled; the balls hear Power); from balls at rest, as they are at a strike in the
// match, until every ball rests by the game's rule. Seconds and simulated seconds.
double TableRun(const Shot& shot, double& simulated) {
    using Clock = std::chrono::steady_clock;
    auto runtime = std::make_unique<engine::Runtime>();
    EventMgr::Clear();
    bench::GameTable table = bench::BuildGameTable(
        StageLoader(StageType::Normal, StageLoader::LoadMode::DEVELOPMENT).GetStage(kStageID));
    GameCtl* game = table.game;
    game->SetEnabled(false);
    // New bodies stay awake until the engine's sleep rule finds them at rest for 0.4 s.
    runtime->StepFrames(30, bench::kFixedStep);
    game->GameState = GameState::Active;
    EventMgr::Tigger(GameEvent::Power);
    const double simStart = engine::Time::timeAsDouble();
    auto begin = Clock::now();
    table.game->MainBallCtl->rgd->AddForce({shot.impulse.x(), shot.impulse.y(), shot.impulse.z()},
                                           engine::ForceMode::Impulse);
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        runtime->Step(kFrame);
        bool resting = true;
        for (BallCtlBase* b : table.balls)
            resting = resting && b->IsSleep();
        if (resting) break;
    }
    simulated = engine::Time::timeAsDouble() - simStart;
    return Seconds(Clock::now() - begin);
}

double BareRun(const Shot& shot, int& fixedSteps) {
    using Clock = std::chrono::steady_clock;
    bench::BareWorld world(shot.boxes, shot.balls, shot.triggers);
    world.RestAll();
    world.Strike(shot.impulse, btVector3(0, 0, 0));
    auto begin = Clock::now();
    fixedSteps = world.RunToRest(kMaxFixedSteps);
    return Seconds(Clock::now() - begin);
}

}  // namespace

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    const bench::ScratchDataFolder data("bench-match");

    Shot shot;
    int bareSteps = 0;
    double tableSimulated = 0;
    double game = 1e300, table = 1e300, bare = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        game = std::min(game, GameRun(shot));
        table = std::min(table, TableRun(shot, tableSimulated));
        bare = std::min(bare, BareRun(shot, bareSteps));
    }
    const double bareSimulated = bareSteps * static_cast<double>(bench::kFixedStep);
    std::printf(
        "normal stage %d, opening shot at %.0f: %.2f s of play from the first aim to PowerEnd (%d pots)\n",
        kStageID, kPower, shot.simulated, shot.pots);
    std::printf("bare Bullet world of the same %zu boxes, %zu triggers and %zu balls: %.2f s to rest\n",
                shot.boxes.size(), shot.triggers.size(), shot.balls.size(), bareSimulated);
    std::printf("the table alone (balls and table controllers, no scene, no shot cycle): %.2f s to rest\n",
                tableSimulated);
    bench::Report("table alone, wall time per simulated second", table / tableSimulated,
                  bare / bareSimulated);
    bench::Report("match shot, wall time per simulated second", game / shot.simulated, bare / bareSimulated);
    return 0;
}
