// Whole played stages with the whole match running: the game composed headless with its main scene
// and UI, the stage started as a map node starts it, and its winning shots (found by the stage
// solver) struck through the power slider one after the other, each played to its end and the next
// turn (the shot cycle: rest test, AllBallStop, faults, the next aim). Printed as wall time per
// simulated second against a bare Bullet world of the stage's table boxes with their contact values,
// its trigger volumes and its balls where they stand at each strike (the potted ones too, whose
// bodies the game still steps below the table) with their tap targets, struck
// with the same impulse at the same step of the same fixed steps, with the game's end-of-roll
// damping and the balls the game had awake kept awake, run alternately in the same process. Then the table
// alone: the first shot's strike on the table and ball controllers with no scene and no shot cycle.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "HeadlessGame.h"
#include "PhysicsBenchTable.h"
#include "ShotPlay.h"
#include "TableBenchStage.h"
#include "core/EventMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "match/GameCtl.h"
#include "stages/config/StageLoader.h"
#include "table/TableBuilder.h"
#include "table/cue/CueCtl.h"

namespace {

constexpr int kRuns = 9;
constexpr int kMaxFrames = 60 * 120;

struct PlayedStage {
    StageType type;
    int id;
    // The stage solver's winning list from the stage's start with seed 1.
    std::vector<const char*> shots;
};

const PlayedStage kStages[] = {
    {StageType::Normal,
     18,
     {"(0.9982391, -0.0593192354) power 80 hit (0, 0)",
      "(0.675101042, 0.737725258) power 80 hit (0, -0.300000012)",
      "(0.342020094, -0.939692616) power 80 hit (0, 0)", "(-0.840764463, 0.541401088) power 80 hit (0, 0)",
      "(0.945549488, -0.325478345) power 80 hit (0, 0)",
      "(-0.755253911, 0.655432343) power 80 hit (0, -0.300000012)",
      "(0.460385293, -0.887719154) power 55 hit (0, 0)"}},
    {StageType::Hero,
     2,
     {"(0.98548764, 0.169746771) power 80 hit (0, -0.300000012)",
      "(-0.970023453, -0.243011132) power 80 hit (0, 0)",
      "(0.836769342, 0.547555566) power 55 hit (0, -0.300000012)",
      "(-0.893557429, -0.44894889) power 80 hit (0, 0)"}},
};

// What a played shot leaves for the bare world: the balls at the strike, the strike, the fixed steps
// of the shot's turn, the strike's place among them and which balls were awake at each.
struct StrikeRecord {
    std::vector<btVector3> balls;
    btVector3 impulse, offset;
    int fixedSteps = 0;
    int strikeStep = 0;
    std::vector<uint32_t> awake;
};

struct StageRun {
    double seconds = 0;
    double simulated = 0;
    bool won = false;
    std::vector<StrikeRecord> strikes;
};

StageRun PlayStage(const PlayedStage& stage) {
    StageRun run;
    solver::HeadlessGame headless;
    if (!headless.StartStage(stage.type, stage.id, 1)) {
        std::fprintf(stderr, "%s stage %d did not start\n", StageTypeName(stage.type).c_str(), stage.id);
        std::exit(1);
    }
    GameCtl& game = *headless.Game();
    // At the strike the balls stand still: the cue holds the strike's direction and hit point.
    const engine::HandlerKey key{&run, "bench"};
    float power = 0;
    // Which balls are awake after each fixed step of the shot: the game wakes those it moves or
    // turns (the table stored at the end of a turn), and Bullet steps them until they sleep again.
    std::vector<const BallCtlBase*> balls;
    std::vector<uint32_t> awake;
    const int awakeHook = engine::Runtime::Current().AddHook(
        engine::FramePhase::Physics, [&] { awake.push_back(bench::AwakeBalls(balls)); });
    EventMgr::Add(GameEvent::Power, key, [&](const std::any&) {
        const CueCtl& cue = *game.cueCtl;
        const float fraction =
            game.Stage->Type == StageType::RewardStage ? 1.0f : CueCtl::PowerFraction(power);
        const engine::Vector3 force = CueCtl::StrikeForce(cue.PowDire, fraction, cue.cuePower);
        const engine::Vector3 offset = engine::Vector3(0, cue.HitPoint.y * CueCtl::kHitPointHeight, 0) +
                                       CueCtl::Side(cue.PowDire) * (cue.HitPoint.x * CueCtl::kHitPointSide);
        StrikeRecord& strike = run.strikes.emplace_back();
        strike.balls = bench::BallsInWorld(game);
        strike.impulse = btVector3(force.x, force.y, force.z);
        strike.offset = btVector3(offset.x, offset.y, offset.z);
        strike.strikeStep = static_cast<int>(awake.size());
    });
    for (const char* text : stage.shots) {
        solver::SolverShot shot;
        if (!solver::ParseShot(text, shot)) std::exit(1);
        power = shot.power;
        balls = bench::BallCtlsInWorld(game);
        awake.clear();
        const size_t struck = run.strikes.size();
        const double simStart = engine::Time::timeAsDouble();
        run.seconds += bench::Seconds([&] {
            run.won = solver::PlayShot(game, *headless.Slider(), shot, [&] { headless.Frame(); }).won;
        });
        run.simulated += engine::Time::timeAsDouble() - simStart;
        if (run.strikes.size() > struck) {
            run.strikes.back().fixedSteps = static_cast<int>(awake.size());
            run.strikes.back().awake = awake;
        }
    }
    EventMgr::Remove(GameEvent::Power, key);
    engine::Runtime::Current().RemoveHook(awakeHook);
    return run;
}

// Each shot's turn in the bare world: the balls at rest, the steps before the strike, the strike and
// the steps after it, with the balls the game had awake kept awake.
double BareStage(const std::vector<bench::TableBox>& boxes, const std::vector<bench::TriggerSpec>& triggers,
                 btScalar tapRadius, const std::vector<StrikeRecord>& strikes) {
    double seconds = 0;
    for (const StrikeRecord& strike : strikes) {
        bench::BareWorld world(boxes, strike.balls, triggers);
        world.AddTapTargets(tapRadius);
        world.UseGameRules();
        world.RestAll();
        seconds += bench::Seconds([&] {
            world.ReplayTurn(strike.fixedSteps, strike.strikeStep, strike.impulse, strike.offset,
                             strike.awake);
        });
    }
    return seconds;
}

// The stage's first strike on the table alone, as the table's break benchmark runs it: the table
// controller, the balls with their controllers, no scene around them and no shot cycle (the
// controller is disabled; the balls hear Power), until every ball rests by the game's rule. Seconds
// and simulated seconds.
double TableRun(const PlayedStage& stage, const StrikeRecord& strike, double& simulated) {
    auto runtime = std::make_unique<engine::Runtime>();
    EventMgr::Clear();
    bench::GameTable table =
        bench::BuildGameTable(StageLoader(stage.type, StageLoader::LoadMode::DEVELOPMENT).GetStage(stage.id));
    GameCtl* game = table.game;
    game->SetEnabled(false);
    // New bodies stay awake until the engine's sleep rule finds them at rest for 0.4 s.
    runtime->StepFrames(30, bench::kFixedStep);
    game->GameState = GameState::Active;
    EventMgr::Tigger(GameEvent::Power);
    const double simStart = engine::Time::timeAsDouble();
    const double seconds = bench::Seconds([&] {
        engine::Rigidbody* cue = table.game->MainBallCtl->rgd.Get();
        cue->AddForceAtPosition(
            {strike.impulse.x(), strike.impulse.y(), strike.impulse.z()},
            cue->position() + engine::Vector3(strike.offset.x(), strike.offset.y(), strike.offset.z()),
            engine::ForceMode::Impulse);
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            runtime->Step(solver::HeadlessGame::kFrame);
            bool resting = true;
            for (BallCtlBase* b : table.balls)
                resting = resting && b->IsSleep();
            if (resting) break;
        }
    });
    simulated = engine::Time::timeAsDouble() - simStart;
    return seconds;
}

}  // namespace

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
    for (const PlayedStage& stage : kStages) {
        std::vector<bench::TableBox> boxes;
        std::vector<bench::TriggerSpec> triggers;
        btScalar tapRadius = 0;
        StageRun first;
        bench::Samples game, bare, table, bareFirst;
        double tableSimulated = 0;
        for (int run = 0; run < kRuns; ++run) {
            StageRun played = PlayStage(stage);
            if (run == 0) {
                first = played;
                // The table's bodies from a fresh start (the stage's table as it is built).
                solver::HeadlessGame headless;
                headless.StartStage(stage.type, stage.id, 1);
                bench::TableBodies(*headless.Game()->TableCtl,
                                   bench::BallMaterial(*headless.Game()->MainBallCtl), boxes, triggers);
                tapRadius = bench::TapRadius(*headless.Game()->MainBallCtl);
            }
            game.Add(played.seconds / played.simulated);
            bare.Add(BareStage(boxes, triggers, tapRadius, played.strikes) / played.simulated);
            if (!played.strikes.empty()) {
                table.Add(TableRun(stage, played.strikes.front(), tableSimulated) / tableSimulated);
                // Struck at once from a table at rest, as the table run strikes it.
                StrikeRecord strike = played.strikes.front();
                strike.fixedSteps = static_cast<int>(tableSimulated / bench::kFixedStep + 0.5);
                strike.strikeStep = 0;
                strike.awake.clear();
                bareFirst.Add(BareStage(boxes, triggers, tapRadius, {strike}) /
                              (strike.fixedSteps * static_cast<double>(bench::kFixedStep)));
            }
        }
        const std::string name = StageTypeName(stage.type);
        std::printf(
            "%s stage %d: %zu shots struck, %.2f s of play from the first strike to the last turn (%s)\n",
            name.c_str(), stage.id, first.strikes.size(), first.simulated, first.won ? "won" : "NOT WON");
        std::printf(
            "bare Bullet world of the same %zu boxes and %zu triggers, each strike's balls and their tap "
            "targets, the same fixed steps and awake balls\n",
            boxes.size(), triggers.size());
        const std::string played = name + " stage played, wall per simulated second";
        bench::Report(played.c_str(), game, bare);
        std::printf("the table alone from the first strike (no scene, no shot cycle): %.2f s to rest\n",
                    tableSimulated);
        const std::string alone = name + " first shot, table alone, per simulated s";
        bench::Report(alone.c_str(), table, bareFirst);
    }
    return 0;
}
