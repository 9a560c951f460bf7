// A 16-ball break at full power on the game's own table (the table controller of table 1 with its
// cushions, pockets, collector and zones) with the real balls: controllers, rest test, damping,
// contact recording and pocket drops, in the Active state of a shot, simulated until every ball
// rests by the game's rules. Printed as wall time per simulated second against the baseline of the
// engine's break benchmark, run alternately in the same process: the bare Bullet world (no engine,
// no game) stepping the same bodies (the game table's boxes and trigger volumes, the same rack and
// strike) with the same sub-steps, drag and end-of-roll damping for the game's fixed steps.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchTiming.h"
#include "PhysicsBenchTable.h"
#include "TableBenchStage.h"
#include "core/EventMgr.h"
#include "data/config/LocalData_Table.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "match/GameCtl.h"
#include "table/TableBuilder.h"
#include "table/templates/TableTemplates.h"

namespace {

constexpr int kRuns = 15;
constexpr int kMaxFixedSteps = 50 * 120;

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void Strike(engine::Rigidbody* cue) {
    const btVector3& s = bench::kStrike;
    const btVector3& o = bench::kStrikeOffset;
    cue->AddForceAtPosition({s.x(), s.y(), s.z()}, cue->position() + engine::Vector3(o.x(), o.y(), o.z()),
                            engine::ForceMode::Impulse);
}

// The game run until every ball rests: seconds, the fixed steps it took and the balls potted.
double GameRun(int& fixedSteps, int& potted) {
    using Clock = std::chrono::steady_clock;
    auto runtime = std::make_unique<engine::Runtime>();
    EventMgr::Clear();
    bench::GameTable table = bench::BuildGameTable();
    runtime->Step(bench::kFixedStep);
    table.game->GameState = GameState::Active;
    EventMgr::Tigger(GameEvent::Power);
    Strike(table.balls.front()->rgd.Get());
    auto begin = Clock::now();
    int steps = 0;
    for (; steps < kMaxFixedSteps; ++steps) {
        bool resting = true;
        for (BallCtlBase* b : table.balls)
            resting = resting && b->IsSleep();
        if (resting && steps > 0) break;
        runtime->Step(bench::kFixedStep);
    }
    const double seconds = Seconds(Clock::now() - begin);
    fixedSteps = steps;
    potted = 0;
    for (BallCtlBase* b : table.balls)
        potted += b->Ball()->IntoBag;
    return seconds;
}

// The bodies of the game's table for the bare world.
void TableBodies(std::vector<bench::TableBox>& boxes, std::vector<bench::TriggerSpec>& triggers) {
    auto runtime = std::make_unique<engine::Runtime>();
    bench::GameTable table = bench::BuildGameTable();
    bench::TableBodies(*table.game->TableCtl, bench::BallMaterial(*table.balls.front()), boxes, triggers);
}

// The bare world with the game's rules for the game's fixed steps: seconds, and the step after
// which its balls rested (-1: still rolling).
double BareRun(const std::vector<bench::TableBox>& boxes, const std::vector<bench::TriggerSpec>& triggers,
               int fixedSteps, int& restStep) {
    using Clock = std::chrono::steady_clock;
    std::vector<btVector3> balls;
    for (const btVector3& p : bench::RackPositions())
        balls.emplace_back(p.x(), 0, p.z());
    bench::BareWorld world(boxes, balls, triggers);
    world.UseGameRules();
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
    RegisterTableTemplates();
    LocalData_Table::Instance().Init();
    std::vector<bench::TableBox> boxes;
    std::vector<bench::TriggerSpec> triggers;
    TableBodies(boxes, triggers);
    // Runs alternate, so that load from elsewhere on the machine falls on both sides alike.
    int gameSteps = 0, bareRest = -1, potted = 0;
    bench::Samples game, bare;
    for (int run = 0; run < kRuns; ++run) {
        game.Add(GameRun(gameSteps, potted));
        bare.Add(BareRun(boxes, triggers, gameSteps, bareRest));
    }
    const double simulated = gameSteps * static_cast<double>(bench::kFixedStep);
    std::printf("table break: %.2f s of play to rest by the game's rules (%d fixed steps, %d balls potted)\n",
                simulated, gameSteps, potted);
    std::printf(
        "bare Bullet world of the same table's %zu boxes, %zu triggers and 16 balls, the same steps: "
        "at rest after %d\n",
        boxes.size(), triggers.size(), bareRest);
    bench::Report("table break, wall time per simulated second", game.Scaled(1 / simulated),
                  bare.Scaled(1 / simulated));
    return 0;
}
