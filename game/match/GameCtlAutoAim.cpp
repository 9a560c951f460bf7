// The match controller's auto-aim: the cue turned towards a pocketable ball on early stages.
#include "match/GameCtl.h"

#include "core/Tools.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "table/BagCtl.h"
#include "table/TableLayers.h"

using engine::Vector3;

namespace {

// The auto-aim's casts meet everything solid but layers 0 (balls taking no part), 8 (pockets) and
// 11 (the cloth).
constexpr int kAutoAimMask =
    ~((1 << TableLayers::Default) | (1 << TableLayers::Pocket) | (1 << TableLayers::Cloth));
constexpr float kReach = 10;
constexpr float kPocketCast = 5;
constexpr float kCueCast = 100;

// The object a cast met first, or null.
engine::GameObject* FirstHit(const Vector3& from, const Vector3& direction, float length) {
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(from, TablePhysics::BallRadius, direction, hit, length, kAutoAimMask,
                                     engine::QueryTriggerInteraction::Ignore))
        return nullptr;
    return hit.gameObject();
}

}  // namespace

// Tries each pocket in table order and turns the cue for the first that passes, so the choice is
// the first workable pocket, not the easiest. False means the cue was left alone, which both
// AutoAim overloads use as the signal to fall back.
bool GameCtl::AutoAimSelectBallBag(BallCtlBase* _ballCtl) {
    if (!_ballCtl || !TableCtl || !MainBallCtl || !cueCtl) return false;
    engine::GameObject* ball = _ballCtl->gameObject();
    const Vector3 t = _ballCtl->transform()->position();
    const Vector3 c = MainBallCtl->transform()->position();
    for (const auto& bag : TableCtl->bags) {
        if (!bag) continue;
        const Vector3 a = bag->GetAutoAimPoint();
        if (Vector3::Distance(t, a) > kReach) continue;
        // Points from the pocket to the ball. Casting back along it from the pocket proves the
        // ball's path in is clear: anything else met first rules the pocket out.
        const Vector3 u = (t - a).normalized();
        engine::GameObject* towardBall = FirstHit(a, u, kPocketCast);
        if (towardBall != ball) continue;
        // The cue ball is aimed one unit behind the ball as seen from the pocket. With the pocket
        // at z 0 and the ball at z 3, that point is z 4.
        const Vector3 ghost = towardBall->transform()->position() + u;
        const Vector3 d = (ghost - c).normalized();
        if (FirstHit(c, d, kCueCast) != ball) continue;
        // The shot must run against u, towards the pocket. Opposite directions give 180 and pass;
        // a right-angled cut gives 90 and is refused.
        if (Vector3::Angle(u, d) <= 90) continue;
        engine::Log::Info("自动瞄准");
        cueCtl->SetPowDire({d.x, 0, d.z}, true);
        return true;
    }
    return false;
}

void GameCtl::AutoAim(BallCtlBase* ballCtl) {
    if (AutoAimSelectBallBag(ballCtl)) return;
    engine::Log::Info("瞄准中心");
    if (!ballCtl || !MainBallCtl || !cueCtl) return;
    const Vector3 d = (ballCtl->transform()->position() - MainBallCtl->transform()->position()).normalized();
    cueCtl->SetPowDire({d.x, 0, d.z}, true);
}

// Balls are tried in random order, and the first valid one is kept as the fallback target for when
// no pot is found.
void GameCtl::AutoAim() {
    if (!cueCtl) return;
    BallCtlBase* first = nullptr;
    for (const auto& ball : Tools::RandomList(AllBallCtlList)) {
        if (!ball || !ball->Ball() || ball->Ball()->Number == 0) continue;
        if (!first) first = ball.Get();
        if (AutoAimSelectBallBag(ball.Get())) return;
    }
    if (!first || !MainBallCtl) {
        cueCtl->SetPowDire(Vector3::back, true);
        return;
    }
    Vector3 d = (first->transform()->position() - MainBallCtl->transform()->position()).normalized();
    d.y = 0;
    cueCtl->SetPowDire(d, true);
}
