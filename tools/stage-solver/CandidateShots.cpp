/*
 * Lists shots to try on the present table and rates how good that table is for a next shot. Both
 * rest on the ghost ball, the place where the cue ball must touch a target to send it to an aim
 * point. Candidates goes wide, pairing each ball in play with each aim point and adding a sweep of
 * the circle. OpenPots keeps just the pots that are neither too thin nor blocked, and
 * PositionCandidates and LeaveScore build on it.
 */
#include "CandidateShots.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ai/player/AllAIBallCounter.h"
#include "match/GameCtl.h"
#include "support/ScriptedShots.h"

namespace solver {

namespace {

using engine::Vector3;

constexpr float kBallRadius = 0.5f;
// Cosine of 60 degrees: a thinner cut is not counted as a pot.
constexpr float kLargestCutCosine = 0.5f;

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

bool InPlay(const engine::Ref<BallCtlBase>& ball) {
    return ball && ball->Ball() && !ball->Ball()->IntoBag;
}

const std::vector<Vector3>& AimPoints() {
    AllAIBallCounter& geometry = AllAIBallCounter::Instance();
    geometry.InitHolePoses();
    return geometry.holePoses;
}

// The cue ball's travel to the ghost ball that sends target to the aim point.
Vector3 GhostDirection(Vector3 cue, Vector3 target, Vector3 aim, Vector3* ghostOut = nullptr) {
    // With the target at the origin and the aim at z = 4, the ghost lies two radii behind, at z =
    // -1.
    const Vector3 toAim = Flat(aim - target).normalized();
    const Vector3 ghost = target - toAim * (2 * kBallRadius);
    if (ghostOut) *ghostOut = ghost;
    return Flat(ghost - cue).normalized();
}

}  // namespace

std::vector<SolverShot> Candidates(const GameCtl& game, const CandidateSet& set) {
    std::vector<SolverShot> shots;
    if (!game.MainBallCtl) return shots;
    const Vector3 cue = game.MainBallCtl->transform()->position();
    std::vector<Vector3> directions;
    for (const auto& ball : game.AllBallCtlList) {
        if (!InPlay(ball) || ball.Get() == game.MainBallCtl.Get()) continue;
        for (const Vector3& aim : AimPoints())
            directions.push_back(GhostDirection(cue, ball->transform()->position(), aim));
    }
    for (int i = 0; i < set.sweepDirections; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / set.sweepDirections;
        directions.emplace_back(std::cos(angle), 0, std::sin(angle));
    }
    for (const Vector3& direction : directions) {
        // A unit vector has squared length 1, while a cue ball already on the ghost gives zero;
        // the negated test drops a NaN as well.
        if (!(direction.sqrMagnitude() > 0.5f)) continue;
        for (float power : set.powers)
            for (const engine::Vector2& hit : set.hitPoints)
                shots.push_back({direction, power, hit});
    }
    return shots;
}

std::vector<OpenPot> OpenPots(const GameCtl& game) {
    std::vector<OpenPot> pots;
    const BallCtlBase* cueBall = game.MainBallCtl.Get();
    if (!cueBall || !cueBall->Ball() || cueBall->Ball()->IntoBag) return pots;
    const Vector3 cue = cueBall->transform()->position();
    for (const auto& ball : game.AllBallCtlList) {
        if (!InPlay(ball) || ball.Get() == cueBall) continue;
        const Vector3 target = ball->transform()->position();
        for (const Vector3& aim : AimPoints()) {
            Vector3 ghost;
            const Vector3 travel = GhostDirection(cue, target, aim, &ghost);
            const float cut = Vector3::Dot(travel, Flat(aim - target).normalized());
            if (cut < kLargestCutCosine) continue;
            // Two lanes must be free, cue ball to ghost and target to aim; the two balls
            // themselves do not count as obstacles.
            if (test::Blocked(game, {cueBall, ball.Get()}, cue, ghost) ||
                test::Blocked(game, {cueBall, ball.Get()}, target, aim))
                continue;
            pots.push_back({travel, cut});
        }
    }
    return pots;
}

std::vector<SolverShot> PositionCandidates(const GameCtl& game) {
    std::vector<SolverShot> shots;
    // 19 powers, 3 sides and 5 spins make 285 shots for each open pot.
    for (const OpenPot& pot : OpenPots(game))
        for (int power = 10; power <= 100; power += 5)
            for (float side : {-0.5f, 0.0f, 0.5f})
                for (float spin : {-0.6f, -0.3f, 0.0f, 0.3f, 0.6f})
                    shots.push_back({pot.direction, static_cast<float>(power), {side, spin}});
    return shots;
}

float LeaveScore(const GameCtl& game) {
    float score = 0;
    // Each pot adds its cosine, from 1 for a straight one down to 0.5, so a table without an open
    // pot scores 0.
    for (const OpenPot& pot : OpenPots(game))
        score += pot.cut;
    return score;
}

}  // namespace solver
