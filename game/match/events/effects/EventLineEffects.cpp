/*
 * Lengthens the aiming lines by writing to the shared LocalData_Cue instance. Each effect has one
 * length there that PlayExcute raises, at once or after a short delay, and KillTweens puts back,
 * so a new setting needs both halves. A strike ends either effect through OnPower.
 */
#include "match/events/effects/EventLineEffects.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Cue.h"
#include "engine/tween/TransformTweens.h"
#include "match/GameCtl.h"
#include "table/lines/LineLooks.h"

namespace {

constexpr float kLineAfter = 0.1f;
constexpr float kMoveTime = 0.5f;

}  // namespace

void EventSetTargetLine::PlayExcute() {
    Invoke(&EventSetTargetLine::SetLine, kLineAfter);
}

void EventSetTargetLine::SetLine() {
    // Stored before the event goes out, so that a handler of ChangeLine reads the new length.
    LocalData_Cue::Instance().TargetBallExtraLength = kExtraLength;
    EventMgr::Tigger(GameEvent::ChangeLine);
}

void EventSetTargetLine::KillTweens() {
    EventBase::KillTweens();
    LocalData_Cue::Instance().TargetBallExtraLength = 0;
}

void EventSetMainLine::PlayExcute() {
    EventBase::PlayExcute();
    GameCtl* game = GameCtl::Instance();
    if (game && game->MainBallCtl) {
        const engine::Vector3 above = game->MainBallCtl->transform()->position() + engine::Vector3(0, 0, 1);
        engine::TweenMove(transform(), above, kMoveTime)->SetId("EventSetMainLine");
    }
    const auto& player = UserDataMgr::PlayerData();
    const double level = player ? player->Lv_MainBallTelescope : 0;
    const double count = player ? player->MainBallTelescope : 0;
    // At level 2 with 10 telescopes this is 3 + (1 + 0.1) * 10 = 14; without player data it stays
    // at the base length of 3.
    LocalData_Cue::Instance().MainBallLineLength =
        static_cast<float>(kBaseLength + (1 + 0.05 * level) * count);
    if (PhysicsSimulate* preview = PhysicsSimulate::Instance()) preview->Open = true;
}

void EventSetMainLine::KillTweens() {
    EventBase::KillTweens();
    LocalData_Cue::Instance().MainBallLineLength = kBaseLength;
    if (PhysicsSimulate* preview = PhysicsSimulate::Instance()) preview->Open = false;
}
