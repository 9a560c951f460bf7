/*
 * Turns a slider percent into a rolling distance and back with one linear speed model, and raises
 * a shot's percent when the match's cue would leave it short.
 */
#include "ai/player/AIStrikeReach.h"

#include <algorithm>
#include <cmath>

#include "match/GameCtl.h"
#include "table/cue/CueCtl.h"

namespace {

// The start speed of a full strike (slider at 100) with the cue's power.
float FullSpeed(float cuePower, float mass) {
    return CueCtl::StrikeForce(engine::Vector3(1, 0, 0), 1, cuePower).magnitude() / std::max(mass, 1e-3f);
}

}  // namespace

float AIStrikeReach::Reach(float force, float cuePower, float mass) {
    const float speed = force / 100 * FullSpeed(cuePower, mass);
    return std::max(0.0f, kDistancePerSpeed * (speed - kRestSpeed));
}

float AIStrikeReach::ForceToReach(float distance, float cuePower, float mass) {
    // Inverts Reach, so even a zero or negative distance asks for kRestSpeed. With a full speed of
    // 35, a distance of 33 needs speed 10 + 3.5 = 13.5, which is 38.57 percent and rounds up to
    // 39.
    const float speed = std::max(0.0f, distance) / kDistancePerSpeed + kRestSpeed;
    return std::min(100.0f, std::ceil(100 * speed / FullSpeed(cuePower, mass)));
}

float AIStrikeReach::ForShot(float force, float path) {
    GameCtl* game = GameCtl::Instance();
    if (!game || !game->cueCtl || path <= 0) return force;
    const float mass = game->MainBallCtl && game->MainBallCtl->rgd ? game->MainBallCtl->rgd->mass() : 1;
    return std::max(force, ForceToReach(path * kPathMargin, game->cueCtl->cuePower, mass));
}
