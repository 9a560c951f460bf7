// The AI's decision on the game's table (table 1, the match controller, the real balls, pockets and
// cushions) against bare Bullet: (1) a worst case, the cue ball boxed in by six balls so that every
// shot kind fails until the nearest ball, on a duel's table and on a table crowded with candidates
// for about 3,000 casts, and (2) a typical table some shots after the break. Each as
// wall time per decision with its ray and overlap counts, against as many bare closest-hit rayTest
// calls (an overlap counted as one ray) in a Bullet world of the same bodies, in the same run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "GameBench.h"
#include "TableBenchStage.h"
#include "ai/player/AILevels.h"
#include "ai/player/AllAIBallCounter.h"
#include "ai/player/RaycsatTools.h"
#include "core/EventMgr.h"
#include "data/config/LocalData_Table.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "match/GameCtl.h"
#include "table/TableLayers.h"
#include "table/templates/TableTemplates.h"

namespace {

using engine::Vector3;

constexpr int kRuns = 9;
constexpr int kDecisions = 20;

using Spot = bench::BallSpot;

std::shared_ptr<Stage> MakeStage(const std::vector<Spot>& spots) {
    auto stage = std::make_shared<Stage>();
    stage->StageID = 1;
    stage->Type = StageType::AI;
    stage->TableID = 1;
    stage->BallList.emplace();
    int id = 0;
    for (const Spot& s : spots) {
        auto ball = std::make_shared<Ball>();
        ball->ID = id++;
        ball->Number = s.number;
        ball->Point = {s.x, 0, s.z};
        stage->BallList->push_back(ball);
    }
    return stage;
}

// The cue ball ringed by six touching stripes, the other stripe and the black out of the way, and the
// seven solids where their lines to the pockets are free: the cue ball reaches none of them, so every
// kind fails until the nearest ball, each after working out its points. Of many random tables with a
// ring like this one, this one made the decision cast the most.
std::vector<Spot> BoxedIn() {
    std::vector<Spot> spots = {{0, -8, 0}};
    const int ring[6] = {9, 10, 11, 12, 13, 14};
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 3;
        spots.push_back({ring[i], -8 + 1.02f * std::cos(a), 1.02f * std::sin(a)});
    }
    const Spot others[9] = {{1, 13.02f, 1.58f}, {2, -4.46f, 6.48f},    {3, 1.38f, -0.48f},
                            {4, 6.82f, -0.92f}, {5, -4.43f, -0.08f},   {6, -7.10f, -4.11f},
                            {7, 8.47f, -5.96f}, {15, -12.20f, -4.74f}, {8, -2.94f, -4.44f}};
    spots.insert(spots.end(), std::begin(others), std::end(others));
    return spots;
}

// The boxed-in cue ball of BoxedIn with a crowd of candidates: solids on a grid over the rest of the
// table (about 180, far more than a duel holds), so that the decision makes about 3,000 casts.
std::vector<Spot> Crowded(float step) {
    const std::vector<Spot> boxed = BoxedIn();
    std::vector<Spot> spots(boxed.begin(), boxed.begin() + 7);
    int n = 0;
    for (float x = -5.5f; x < 13.8f; x += step)
        for (float z = -6.2f; z < 6.5f; z += step)
            spots.push_back({1 + n++ % 7, x, z});
    return spots;
}

struct Table {
    bench::GameTable table;
    std::vector<engine::Ref<BallCtlBase>> solids;
};

Table Build(const std::vector<Spot>& spots) {
    EventMgr::Clear();
    Table t{bench::BuildGameTable(MakeStage(spots)), {}};
    t.table.game->SetEnabled(false);
    t.table.game->GameState = GameState::Operate;
    // Between shots the cue ball takes part in no cast.
    t.table.game->MainBallCtl->gameObject()->SetLayer(TableLayers::Prepare);
    for (BallCtlBase* ball : t.table.balls)
        if (ball->Ball()->Number >= 1 && ball->Ball()->Number <= 7) t.solids.emplace_back(ball);
    AllAIBallCounter& search = AllAIBallCounter::Instance();
    search.SetAllBallCtls(t.solids);
    search.SetInitBallPos(t.table.game->AllBallCtlList);
    return t;
}

// One decision of the level-2 AI: the cascade up to the kind that finds a shot, nothing executed.
// Each is a first decision on its table (a shot remembered from this table would be struck harder
// and at last given up, and the cascade would go on past it).
std::string Decide(AILevel1& level) {
    level.SetBreakShot(false);
    level.isDrive = false;
    level.memory.Clear();
    level.AIDrive();
    engine::Tweens::KillAll();
    return level.shots.empty() ? "none" : level.shots.back().kind;
}

// The bare world of the same table: its boxes and triggers, the balls where the game holds them.
std::unique_ptr<bench::BareWorld> Bare(const Table& t) {
    std::vector<bench::TableBox> boxes;
    std::vector<bench::TriggerSpec> triggers;
    bench::TableBodies(*t.table.game->TableCtl, bench::BallMaterial(*t.table.balls.front()), boxes, triggers);
    std::vector<btVector3> balls;
    for (BallCtlBase* ball : t.table.balls) {
        if (ball->Ball()->Number == 0) continue;
        const Vector3 p = ball->transform()->position();
        balls.emplace_back(p.x, p.y, p.z);
    }
    return std::make_unique<bench::BareWorld>(boxes, balls, triggers);
}

// rays bare closest-hit rayTests from the cue ball toward the balls, cycling over them.
double BareRays(bench::BareWorld& world, const Table& t, int64_t rays) {
    const Vector3 c = t.table.game->MainBallCtl->transform()->position();
    std::vector<btVector3> targets;
    for (BallCtlBase* ball : t.table.balls) {
        const Vector3 p = ball->transform()->position();
        targets.emplace_back(p.x, p.y, p.z);
    }
    const btVector3 from(c.x, c.y, c.z);
    int hits = 0;
    const double seconds = bench::Seconds([&] {
        for (int64_t i = 0; i < rays; ++i) {
            const btVector3& to = targets[static_cast<size_t>(i) % targets.size()];
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            world.world().rayTest(from, to, result);
            hits += result.hasHit();
        }
    });
    if (hits < 0) std::printf("?");
    return seconds;
}

void DecisionCase(const char* name, const std::vector<Spot>& spots) {
    auto runtime = std::make_unique<engine::Runtime>();
    Table t = Build(spots);
    runtime->Step(0.02);
    AILevel1 level;
    level.InitRange();
    auto bare = Bare(t);
    const std::string kind = Decide(level);
    const RaycsatTools::Counts before = RaycsatTools::counts;
    Decide(level);
    const int64_t rays = RaycsatTools::counts.rays - before.rays;
    const int64_t overlaps = RaycsatTools::counts.overlaps - before.overlaps;
    bench::Samples decision, baseline;
    for (int run = 0; run < kRuns; ++run) {
        decision.Add(bench::Seconds([&] {
                         for (int i = 0; i < kDecisions; ++i)
                             Decide(level);
                     }) /
                     kDecisions);
        baseline.Add(BareRays(*bare, t, rays + overlaps));
    }
    std::printf("%s: kind %s, %lld rays, %lld overlaps per decision\n", name, kind.c_str(),
                static_cast<long long>(rays), static_cast<long long>(overlaps));
    bench::Report(name, decision.Scaled(1e3), baseline.Scaled(1e3), "ms");
    bare.reset();
    EventMgr::Clear();
    runtime.reset();
}

}  // namespace

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    const bench::ScratchDataFolder data("bench-ai");
    RegisterTableTemplates();
    LocalData_Table::Instance().Init();

    DecisionCase("worst case decision vs bare rays", BoxedIn());
    DecisionCase("crowded worst case decision vs bare rays", Crowded(1.2f));
    DecisionCase("after-break decision vs bare rays", bench::AfterBreakSpots());

    return 0;
}
