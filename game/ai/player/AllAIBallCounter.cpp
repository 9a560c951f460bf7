/*
 * Prepares the table geometry the AI aims with and runs one search per kind of shot over the
 * candidate balls. The constructor sets the aim points, force levels and cushion planes; the
 * candidates and aim errors have to be set before a query, because InitCounters copies them into
 * the counters. A typical query clears its outputs, refreshes the counters, lets each ball in play
 * price its shot and keeps the cheapest, leaving that cost in lastCost. BreakShot and
 * GetMinFinalDrive work from ball positions alone and need no counters.
 */
#include "ai/player/AllAIBallCounter.h"

#include <string>

#include "core/DebugTools.h"
#include "match/GameCtl.h"
#include "table/BagCtl.h"
#include "table/TableCtl.h"
#include "table/balls/BallCtlBase.h"

using engine::Vector3;

namespace {

// Drops the height before normalizing, so the result has its full length in the table plane even
// when the two points lie at different heights.
Vector3 FlatDir(Vector3 v) {
    v.y = 0;
    return v.normalized();
}

}  // namespace

AllAIBallCounter& AllAIBallCounter::Instance() {
    static AllAIBallCounter instance;
    return instance;
}

AllAIBallCounter::AllAIBallCounter() {
    InitHolePoses();
    InitForceLevels();
    InitKu();
}

// Reflects only the axis the normal points along, so n has to lie along x or z. For m.x = 4 and
// the right cushion (k.x = 14.94, n.x = -1), q.x is first 4.5 and then 29.88 - 4.5 = 25.38, while
// z is unchanged.
Vector3 AllAIBallCounter::Mirror(const Vector3& m, const Vector3& k, const Vector3& n) {
    Vector3 q = m - n * 0.5f;
    if (n.x != 0) q.x = 2 * k.x - q.x;
    if (n.z != 0) q.z = 2 * k.z - q.z;
    return q;
}

float AllAIBallCounter::GetForceByDistance(float distance) {
    // The bounds are exclusive: 4.9 gives 20 and exactly 5 gives 30. The steps are written out
    // here and not read from forceLevels, so a change to one does not reach the other.
    if (distance < 5) return 20;
    if (distance < 15) return 30;
    if (distance < 20) return 40;
    if (distance < 30) return 50;
    return 60;
}

std::vector<Vector3> AllAIBallCounter::DropPoints() {
    std::vector<Vector3> points;
    GameCtl* game = GameCtl::Instance();
    if (!game || !game->TableCtl) return points;
    for (const auto& bag : game->TableCtl->bags) {
        const engine::Transform* drop = bag && bag->intoPos ? bag->intoPos.Get() : nullptr;
        // A missing bag still adds a point, because InitHolePoses tells the pockets apart by their
        // index and a skipped entry would shift all later ones.
        points.push_back(drop ? drop->position() : bag ? bag->transform()->position() : Vector3::zero);
    }
    return points;
}

void AllAIBallCounter::InitHolePoses() {
    GameCtl* game = GameCtl::Instance();
    const bool missing = !game || !game->TableCtl;
    DebugTools::Log(DebugLogType::AI, missing ? "True" : "False");
    const std::vector<Vector3> drops = DropPoints();
    // The aim points stay while they were made from these very pockets; another table rebuilds them.
    if (holePoses.size() == drops.size() && holeSources == drops) return;
    holePoses.clear();
    holeSources = drops;
    for (size_t k = 0; k < drops.size(); ++k) {
        const Vector3& p = drops[k];
        // Each aim point is the drop point moved a little toward a reference on the table's long
        // axis: x = -9 for pockets 0 and 3, the centre for 1 and 4, x = 9 for the rest. Pocket 1
        // at (0, 0, 8) moves by 1.2 to (0, 0, 6.8). The height of the drop point is kept.
        Vector3 reference(9, 0, 0);
        float pull = 1.0f;
        if (k == 0 || k == 3) {
            reference = {-9, 0, 0};
        } else if (k == 1 || k == 4) {
            reference = Vector3::zero;
            pull = 1.2f;
        }
        holePoses.push_back(p + FlatDir(reference - p) * pull);
    }
}

void AllAIBallCounter::InitForceLevels() {
    forceLevels = {20, 30, 40, 50, 60};
}

void AllAIBallCounter::InitKu() {
    // Each cushion is a point on its plane plus an inward unit normal. Mirror uses just the
    // coordinate along the normal, so the zeros in these points carry no meaning.
    kuLeft = {-14.94f, 0, 0};
    kuRight = {14.94f, 0, 0};
    kuTop = {0, 0, 7.43f};
    kuBottom = {0, 0, -7.43f};
    kuLeftNormal = {1, 0, 0};
    kuRightNormal = {-1, 0, 0};
    kuTopNormal = {0, 0, -1};
    kuBottomNormal = {0, 0, 1};
}

// The images are a snapshot of the cue ball's position. They go stale once it moves, so each query
// that calls this does so right before its search.
void AllAIBallCounter::CalMainBallMirror() {
    const Vector3 m = MainBallPos();
    mainballTopMirror = Mirror(m, kuTop, kuTopNormal);
    mainballBottomMirror = Mirror(m, kuBottom, kuBottomNormal);
    mainballRightMirror = Mirror(m, kuRight, kuRightNormal);
    mainballLeftMirror = Mirror(m, kuLeft, kuLeftNormal);
}

void AllAIBallCounter::InitCounters() {
    InitHolePoses();
    // The list only grows. Counters left over from a longer candidate list stay unused, since
    // ForEachCandidate stops at the shorter of the two lists.
    while (counters.size() < allBallCtls.size()) {
        counters.emplace_back(Vector3::zero, &holePoses, this);
        DebugTools::Log(DebugLogType::AI, "进球的精准度是" + std::to_string(directHoleRange));
    }
    // Every counter plays at the current level's aim error, also those made for an earlier duel.
    for (AIBallCounter& counter : counters) {
        counter.SetDirectHoleRange(directHoleRange);
        counter.SetDirectPreciseDistance(directPreciseDistance);
    }
    for (size_t i = 0; i < allBallCtls.size(); ++i) {
        DebugTools::Log(DebugLogType::AI, "计数器数量" + std::to_string(i) + "当前计数器的球" +
                                              std::to_string(allBallCtls.size()));
        // Counter i belongs to ball i. A null ball leaves its counter with the old position, and
        // InPlay then keeps that counter out of the search.
        if (allBallCtls[i]) counters[i].SetBallPos(allBallCtls[i]->transform()->position());
    }
}

// Null balls take a slot in both lists, so that one index means the same ball in each. The raw
// owner pointers serve for identity only: InitSpotOf compares them and does not follow them.
void AllAIBallCounter::SetInitBallPos(const std::vector<engine::Ref<BallCtlBase>>& balls) {
    std::vector<Vector3> spots;
    initOwners.clear();
    for (const auto& ball : balls) {
        spots.push_back(ball ? ball->transform()->position() : Vector3::zero);
        initOwners.push_back(ball.Get());
    }
    ballInitPos = std::move(spots);
}

// The result points into ballInitPos, so it must not be kept past the next SetInitBallPos. Null
// means no spots were recorded or the ball was not among them.
const Vector3* AllAIBallCounter::InitSpotOf(const BallCtlBase* ball) const {
    if (!ballInitPos) return nullptr;
    for (size_t i = 0; i < initOwners.size() && i < ballInitPos->size(); ++i)
        if (initOwners[i] == ball) return &(*ballInitPos)[i];
    return nullptr;
}

Vector3 AllAIBallCounter::MainBallPos() {
    GameCtl* game = GameCtl::Instance();
    return game && game->MainBallCtl ? game->MainBallCtl->transform()->position() : Vector3::zero;
}

bool AllAIBallCounter::InPlay(const BallCtlBase* ball) {
    return ball && ball->Ball() && !ball->Ball()->IntoBag;
}

void AllAIBallCounter::BreakShot(bool& canBreakShot, Vector3& forceDir, float& force) {
    canBreakShot = false;
    forceDir = Vector3::zero;
    force = 0;
    lastCost = 0;
    if (!ballInitPos) {
        DebugTools::Log(DebugLogType::AI, "没有设置球的初始位置");
        return;
    }
    int n = 0;
    Vector3 sum = Vector3::zero;
    for (const auto& ball : allBallCtls) {
        const Vector3* spot = ball ? InitSpotOf(ball.Get()) : nullptr;
        if (!spot) continue;
        const Vector3 pos = ball->transform()->position();
        // A ball counts as unmoved while it lies closer than distanceThreshold to its start spot,
        // which tolerates small shifts. Only unmoved balls enter the sum.
        if (Vector3::Distance(pos, *spot) < distanceThreshold) {
            ++n;
            sum += pos;
        }
    }
    DebugTools::Log(DebugLogType::AI, DebugLogLevel::Error, "num i s" + std::to_string(n));
    // Strictly more are needed: with breakShotNum at 5, six unmoved balls allow a break and five
    // do not. The return also keeps a count of zero away from the division below.
    if (n <= breakShotNum) return;
    canBreakShot = true;
    // Aims from the cue ball at the average position of the unmoved balls, in the table plane.
    forceDir = FlatDir(sum / static_cast<float>(n) - MainBallPos());
    force = 100;
}

void AllAIBallCounter::GetMinDirectDir(bool& canDirect, Vector3& minDirectDir, float& force) {
    canDirect = false;
    minDirectDir = Vector3::zero;
    force = 0;
    InitCounters();
    ForEachCandidate([&](AIBallCounter& counter, const Vector3& from, float& best) {
        bool found;
        Vector3 dir;
        float cost;
        counter.CalDirectDir(from, found, dir, cost);
        // Best is shared by all visits of one search and starts at kMaxCost, so a shot costing
        // that much or more is never taken. The negated test also drops a NaN cost, which cost >=
        // best would let through.
        if (!found || !(cost < best)) return;
        best = cost;
        canDirect = true;
        minDirectDir = dir;
        force = GetForceByDistance(cost);
    });
}

void AllAIBallCounter::GetMinFreeBall(bool& canFreeBall, Vector3& freeBallPos, Vector3& forceDir,
                                      float& force) {
    canFreeBall = false;
    freeBallPos = forceDir = Vector3::zero;
    force = 0;
    InitCounters();
    // The cue ball's present position is ignored here, because the counter returns a spot of its
    // own together with the direction.
    ForEachCandidate([&](AIBallCounter& counter, const Vector3&, float& best) {
        bool found;
        Vector3 spot, dir;
        float cost;
        counter.CalFreeBall(found, spot, dir, cost);
        if (!found || !(cost < best)) return;
        best = cost;
        canFreeBall = true;
        freeBallPos = spot;
        forceDir = dir;
        force = GetForceByDistance(cost);
    });
}

void AllAIBallCounter::GetMinFinalDirectDir(bool& canFinal, Vector3& dir, float& force) {
    canFinal = false;
    dir = Vector3::zero;
    force = 0;
    // InitCounters is not called here, so the search uses the counters as the last query left
    // them. Run one that refreshes them first for the same balls; with no counters the search
    // finds nothing.
    ForEachCandidate([&](AIBallCounter& counter, const Vector3& from, float& best) {
        bool found;
        Vector3 d;
        float cost, f;
        counter.GetFinalDirectPos(from, found, d, cost, f);
        if (!found || !(cost < best)) return;
        best = cost;
        canFinal = true;
        dir = d;
        // The force comes from the counter itself and not from the distance steps the other
        // counter queries use.
        force = f;
    });
}

void AllAIBallCounter::GetMinTurnTheBag(bool& canTurnTheBag, Vector3& mainBallForceDir, float& force) {
    canTurnTheBag = false;
    mainBallForceDir = Vector3::zero;
    force = 0;
    InitCounters();
    CalMainBallMirror();
    ForEachCandidate([&](AIBallCounter& counter, const Vector3& from, float& best) {
        bool found;
        Vector3 dir;
        float cost;
        counter.CalTurnTheBag(from, found, dir, cost);
        if (!found || !(cost < best)) return;
        best = cost;
        canTurnTheBag = true;
        mainBallForceDir = dir;
        force = GetForceByDistance(cost);
    });
}

void AllAIBallCounter::GetMinHookBall(bool& canHookBall, Vector3& forceDir, float& force, Vector3& point) {
    canHookBall = false;
    forceDir = point = Vector3::zero;
    force = 0;
    InitCounters();
    CalMainBallMirror();
    ForEachCandidate([&](AIBallCounter& counter, const Vector3& from, float& best) {
        bool found;
        Vector3 dir, at;
        float cost;
        counter.GetHookBall(from, found, dir, cost, at);
        if (!found || !(cost < best)) return;
        best = cost;
        canHookBall = true;
        forceDir = dir;
        point = at;
        force = GetForceByDistance(cost);
    });
}

void AllAIBallCounter::GetMinGetFinalHookBall(bool& canFinal, Vector3& dir, float& force) {
    canFinal = false;
    dir = Vector3::zero;
    force = 0;
    InitCounters();
    CalMainBallMirror();
    ForEachCandidate([&](AIBallCounter& counter, const Vector3& from, float& best) {
        bool found;
        Vector3 d;
        float cost;
        counter.GetFinalHookBall(from, found, d, cost);
        if (!found || !(cost < best)) return;
        best = cost;
        canFinal = true;
        dir = d;
        force = GetForceByDistance(cost);
    });
}

// Picks the nearest ball in play and shoots straight at its centre; pockets, cushions and balls in
// the way are not looked at. It succeeds whenever a ball in play lies closer than kMaxCost.
void AllAIBallCounter::GetMinFinalDrive(bool& canFinal, Vector3& forceDir, float& force) {
    canFinal = false;
    forceDir = Vector3::zero;
    force = 0;
    const Vector3 from = MainBallPos();
    float best = AIBallCounter::kMaxCost;
    for (const auto& ball : allBallCtls) {
        if (!InPlay(ball.Get())) continue;
        const Vector3 pos = ball->transform()->position();
        const float length = Vector3::Distance(pos, from);
        if (length < best) {
            best = length;
            canFinal = true;
            forceDir = FlatDir(pos - from);
            force = GetForceByDistance(length);
        }
    }
    // This search does not go through ForEachCandidate, so it has to set lastCost itself or the
    // value of an earlier query would remain.
    lastCost = canFinal ? best : 0;
}
