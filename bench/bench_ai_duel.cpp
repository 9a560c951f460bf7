// Whole AI duels at full speed: the main scene with its UI, a shipped duel (its stage, its table, its
// opponent's cue) played by the level-2 AI, the real referee, the AI player deciding and striking
// through the cue and the power slider with its turn timing, against a player who always misses
// (every turn a strike that touches nothing). Stepped in 1/60 s frames at the engine's fixed step
// from the first turn to the game over, or to a time limit. Two tables: the shipped rack, and the
// same stage with its balls spread as some shots after the break. Printed as shots per wall second,
// and as wall time per simulated second against a bare Bullet world of the same bodies (the duel's
// table boxes with their contact values, its trigger volumes and its sixteen balls at their start
// spots) stepped for as long, struck again whenever it comes to rest, run alternately in the same
// process.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "GameBench.h"
#include "PhysicsBenchTable.h"
#include "TableBenchStage.h"
#include "ai/config/LocalData_AI.h"
#include "ai/duel/AIFrame.h"
#include "ai/player/AIMgr.h"
#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "match/GameCtl.h"
#include "stages/config/StageLoader.h"

namespace {

constexpr int kRuns = 1;
constexpr double kFrame = 1.0 / 60;
// The shipped duel whose opponent has the strongest cue (72). Every duel plays at the level of the
// first row, set to 2 here.
constexpr int kAIRow = 5;

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Duel {
    int aiShots = 0;
    int playerShots = 0;
    double simulated = 0;
    bool over = false;
    bool aiWon = false;
    std::vector<bench::TableBox> boxes;
    std::vector<bench::TriggerSpec> triggers;
    std::vector<btVector3> balls;
};

// The main scene as start-up leaves it and the duel started as its pre-stage popup starts it; with
// spots, the stage's balls stand there.
GameCtl* StartDuel(engine::Runtime& runtime, const std::vector<bench::BallSpot>* spots) {
    bench::LoadMainScene(runtime, kFrame);
    auto row = LocalData_AI::Instance().GetAILevelListConfig(kAIRow);
    auto first = LocalData_AI::Instance().GetAILevelListConfig(1);
    if (!row || !first) return nullptr;
    first->level = 2;
    UserDataMgr::SetBOSSIcon(row->bossIcon);
    UserDataMgr::SetBOSSCue(row->CueID);
    UserDataMgr::SetAIStageUID(kAIRow);
    auto stage = StageLoader(StageType::AI, StageLoader::LoadMode::DEVELOPMENT).GetStage(row->stageID);
    GameCtl* game = GameCtl::Instance();
    if (!stage || !stage->BallList || !game) return nullptr;
    for (const bench::BallSpot& spot : spots ? *spots : std::vector<bench::BallSpot>{})
        for (const auto& ball : *stage->BallList)
            if (ball->Number == spot.number)
                ball->Point = WholeDefine::Point3(spot.x, ball->Point.Y(), spot.z);
    if (!game->StartGame(stage, nullptr, nullptr, {}, 0, std::to_string(kAIRow))) return nullptr;
    // Past the timed calls of the start (the cue model at 1.8 s, the panel at 2 s, 2.5 s).
    runtime.StepFrames(180, kFrame);
    return game->Stage && AIFrame::Instance() ? game : nullptr;
}

double GameRun(Duel& duel, const std::vector<bench::BallSpot>* spots, double playLimit) {
    using Clock = std::chrono::steady_clock;
    auto runtime = std::make_unique<engine::Runtime>();
    GameCtl* game = StartDuel(*runtime, spots);
    if (!game) {
        std::fprintf(stderr, "the duel of AI row %d did not start\n", kAIRow);
        std::exit(1);
    }
    if (duel.boxes.empty()) {
        bench::TableBodies(*game->TableCtl, bench::BallMaterial(*game->MainBallCtl), duel.boxes,
                           duel.triggers);
        duel.balls = bench::BallsInWorld(*game);
    }
    int overs = 0;
    EventMgr::Add(GameEvent::AIGameOver, {&overs, "bench"}, [&](const std::any& won) {
        ++overs;
        const bool* player = std::any_cast<bool>(&won);
        duel.aiWon = player && !*player;
    });
    AIFrame& referee = *AIFrame::Instance();
    AIMgr* ai = AIMgr::Instance();
    const size_t aiBefore = ai && ai->currentAILevel ? ai->currentAILevel->shots.size() : 0;
    duel.playerShots = 0;
    bool playerStruck = false;
    const double simStart = engine::Time::timeAsDouble();
    auto begin = Clock::now();
    const int frames = static_cast<int>(playLimit / kFrame);
    for (int frame = 0; frame < frames && overs == 0; ++frame) {
        // The player's turn: a strike that touches nothing, once per turn.
        const bool playerTurn = game->GameState == GameState::Operate && referee.isPlayerRound;
        if (playerTurn && !playerStruck) {
            ++duel.playerShots;
            EventMgr::Tigger(GameEvent::Power);
        }
        playerStruck = playerTurn;
        runtime->Step(kFrame);
    }
    const double seconds = Seconds(Clock::now() - begin);
    duel.simulated = engine::Time::timeAsDouble() - simStart;
    duel.over = overs > 0;
    duel.aiShots =
        ai && ai->currentAILevel ? static_cast<int>(ai->currentAILevel->shots.size() - aiBefore) : 0;
    EventMgr::Clear();
    Loading::isInit = false;
    return seconds;
}

// The duel's bodies stepped for the same simulated time, struck again (a full-power strike, each time
// in another direction) whenever every ball rests. Seconds and the strikes made.
double BareRun(const Duel& duel, int& strikes) {
    using Clock = std::chrono::steady_clock;
    bench::BareWorld world(duel.boxes, duel.balls, duel.triggers);
    world.RestAll();
    const int steps = static_cast<int>(std::lround(duel.simulated / bench::kFixedStep));
    strikes = 0;
    auto begin = Clock::now();
    for (int i = 0; i < steps; ++i) {
        if (world.AllAsleep()) {
            const float a = 2.39996323f * static_cast<float>(strikes++);
            world.Strike(btVector3(std::cos(a), 0, std::sin(a)) * bench::kStrike.x(), btVector3(0, 0, 0));
        }
        world.FixedStep();
    }
    return Seconds(Clock::now() - begin);
}

void DuelCase(const char* name, const std::vector<bench::BallSpot>* spots, double playLimit) {
    Duel duel;
    int strikes = 0;
    double game = 1e300, bare = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        game = std::min(game, GameRun(duel, spots, playLimit));
        bare = std::min(bare, BareRun(duel, strikes));
    }
    const int shots = duel.aiShots + duel.playerShots;
    std::printf("%s: %s after %d AI shots and %d player misses, %.1f s of play\n", name,
                !duel.over   ? "no game over"
                : duel.aiWon ? "the AI won"
                             : "the player won",
                duel.aiShots, duel.playerShots, duel.simulated);
    std::printf(
        "  at full speed: %.1f shots per second (%.2f ms of wall time per shot); the bare world of the same "
        "%zu boxes, %zu triggers and %zu balls made %d strikes to rest\n",
        shots / game, game / shots * 1e3, duel.boxes.size(), duel.triggers.size(), duel.balls.size(),
        strikes);
    bench::Report("  wall time per simulated second", game / duel.simulated, bare / duel.simulated);
}

}  // namespace

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    const bench::ScratchDataFolder data("bench-duel");
    DuelCase("AI duel, spread table", &bench::AfterBreakSpots(), 1800);
    DuelCase("AI duel, shipped rack", nullptr, 1800);
    return 0;
}
