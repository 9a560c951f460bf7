/*
 * Picks shots by geometry on the table plane, with heights ignored, and plays them through the cue
 * and the power slider. The search tries each pairing of a ball in play with a pocket, drops those
 * whose angles or paths do not work and keeps the smallest cut. Strict angle limits come first,
 * then looser ones, and last a plain hit on the nearest ball in reach. The searches only read the
 * game; the shot itself needs a frame callback from the caller.
 */
#include "support/ScriptedShots.h"

#include <algorithm>
#include <limits>

#include "engine/ui/events/EventData.h"
#include "match/GameCtl.h"
#include "table/BagCtl.h"
#include "table/balls/BallCtlBase.h"
#include "table/cue/PowerSlotCtl.h"

namespace test {

namespace {

constexpr float kBallRadius = 0.5f;
constexpr float kLargestCut = 60;
constexpr float kLargestEntry = 40;

// Distance on the table plane from p to the segment a..b.
float DistanceToSegment(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b) {
    // All three points go to height 0, so differences in height between balls and pockets add no
    // distance.
    p.y = a.y = b.y = 0;
    const engine::Vector3 ab = b - a;
    const float length2 = engine::Vector3::Dot(ab, ab);
    // The clamp keeps the nearest point on the segment: from (0, 0) to (10, 0), the point (12, 1)
    // gives 1.2, cut to 1, and is measured from the end. A segment of no length would divide by
    // zero, so its start is used.
    const float t = length2 > 0 ? std::clamp(engine::Vector3::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return engine::Vector3::Distance(p, a + ab * t);
}

// The straightest pot within these limits, or none.
std::optional<engine::Vector3> StraightestPot(const GameCtl& game, float largestCut, float largestEntry) {
    const engine::Vector3 cue = game.MainBallCtl->transform()->position();
    std::optional<engine::Vector3> best;
    float bestCut = std::numeric_limits<float>::max();
    engine::Vector3 centre;
    for (const auto& bag : game.TableCtl->bags)
        centre = centre + bag->transform()->position() / static_cast<float>(game.TableCtl->bags.size());
    for (const auto& ball : game.AllBallCtlList) {
        // Potted balls stay in the list with IntoBag set, so they have to be skipped here.
        if (!ball || ball.Get() == game.MainBallCtl.Get() || ball->Ball()->IntoBag) continue;
        const engine::Vector3 target = ball->transform()->position();
        for (const auto& bag : game.TableCtl->bags) {
            engine::Vector3 toPocket = bag->transform()->position() - target;
            toPocket.y = 0;
            // Where the cue ball's centre must be at contact: one ball's width behind the target,
            // seen from the pocket. With the target at x = 3 and the pocket at x = 10, that is x =
            // 2.
            const engine::Vector3 ghost = target - toPocket.normalized() * (2 * kBallRadius);
            engine::Vector3 aim = ghost - cue;
            aim.y = 0;
            const float cut = engine::Vector3::Angle(aim, toPocket);
            // The cheap angle test comes first and spares the walk over all balls for pairs that
            // cannot win.
            if (cut >= bestCut || cut >= largestCut) continue;
            // A pocket takes a ball coming roughly through its mouth, which faces the table's centre.
            engine::Vector3 mouth = bag->transform()->position() - centre;
            mouth.y = 0;
            // With the centre at (0, 0), a pocket at (10, 0) and a ball at (5, 5), the ball comes
            // in at 45 degrees: refused at a limit of 40, accepted at 60.
            if (engine::Vector3::Angle(toPocket, mouth) > largestEntry) continue;
            // Both balls of the shot are left out, since the target touches the ghost position and
            // would always block its own pot.
            if (Blocked(game, {ball.Get(), game.MainBallCtl.Get()}, cue, ghost) ||
                Blocked(game, {ball.Get(), game.MainBallCtl.Get()}, target, bag->transform()->position()))
                continue;
            bestCut = cut;
            best = aim.normalized();
        }
    }
    return best;
}

}  // namespace

bool Blocked(const GameCtl& game, std::initializer_list<const BallCtlBase*> leftOut, engine::Vector3 a,
             engine::Vector3 b) {
    for (const auto& other : game.AllBallCtlList) {
        if (!other || other->Ball()->IntoBag ||
            std::find(leftOut.begin(), leftOut.end(), other.Get()) != leftOut.end())
            continue;
        // Two balls touch when their centres are closer than two radii, here 1.
        if (DistanceToSegment(other->transform()->position(), a, b) < 2 * kBallRadius) return true;
    }
    return false;
}

std::optional<engine::Vector3> BestShot(const GameCtl& game) {
    if (!game.MainBallCtl || !game.TableCtl) return std::nullopt;
    // The looser pass runs only when the strict one finds nothing, so a 55 degree cut within the
    // strict limits beats a 20 degree cut that enters the pocket at 50.
    for (auto [cut, entry] : {std::pair{kLargestCut, kLargestEntry}, std::pair{75.0f, 60.0f}})
        if (auto pot = StraightestPot(game, cut, entry)) return pot;
    // No pot left in reach: the nearest ball the cue ball can reach, struck full to open the table.
    const engine::Vector3 cue = game.MainBallCtl->transform()->position();
    std::optional<engine::Vector3> nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const auto& ball : game.AllBallCtlList) {
        if (!ball || ball.Get() == game.MainBallCtl.Get() || ball->Ball()->IntoBag) continue;
        const engine::Vector3 target = ball->transform()->position();
        const float distance = engine::Vector3::Distance(cue, target);
        // A nearer ball counts only if the way to it is free, so a blocked one leaves the best so
        // far in place.
        if (distance >= nearestDistance || Blocked(game, {ball.Get(), game.MainBallCtl.Get()}, cue, target))
            continue;
        nearestDistance = distance;
        engine::Vector3 aim = target - cue;
        aim.y = 0;
        nearest = aim.normalized();
    }
    return nearest;
}

void ShootThroughSlider(GameCtl& game, PowerSlotCtl& slider, const engine::Vector3& direction, float power,
                        const engine::Vector2& hitPoint, const std::function<void()>& frame) {
    // Without a cue or a slider nothing is struck and no frame runs.
    if (!game.cueCtl || !slider.slider) return;
    game.cueCtl->SetPowDire(engine::Vector3(direction.x, 0, direction.z).normalized(), true);
    game.cueCtl->SetPoint(hitPoint.x, hitPoint.y);
    engine::ui::PointerEventData finger;
    // Aim and hit point are already set, because the release strikes with whatever the cue holds
    // then; the frame between press and release lets the game see the slider held at its new
    // value.
    slider.OnPointerDown(finger);
    slider.slider->SetValue(power);
    frame();
    slider.OnPointerUp(finger);
}

}  // namespace test
