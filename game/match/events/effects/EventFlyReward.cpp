/*
 * Moves a reward's object to a world point picked by the subclass, then removes it and credits the
 * player's stored data. PlayExcute starts the move and the tween's completion leads to the
 * payment, so Destination is read once, at the start, and Pay waits for the end of the flight.
 * Four of the targets lie over HUD elements, the fifth at a screen corner.
 */
#include "match/events/effects/EventFlyReward.h"

#include "data/UserDataMgr.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "match/MatchHooks.h"

namespace {

constexpr float kFlyTime = 0.5f;

engine::Transform* HudPoint(PocketEventHudPoint point) {
    const auto& hud = MatchHooks::Instance().PocketEventHud;
    return hud.Point ? hud.Point(point) : nullptr;
}

}  // namespace

void EventFlyReward::PlayExcute() {
    EventBase::PlayExcute();
    engine::TweenMove(transform(), Destination(), kFlyTime)->SetId(TypeName())->OnComplete([this] {
        OnEventExcutedAnimCompleted();
    });
}

void EventFlyReward::OnEventExcutedAnimCompleted() {
    DestroySelf();
    Pay();
}

engine::Vector3 EventAddHp::Destination() const {
    return OverHud(HudPoint(PocketEventHudPoint::HpFrame), FlagCamera());
}

void EventAddHp::Pay() {
    UserDataMgr::AddHP(1);
}

engine::Vector3 EventAddRegret::Destination() const {
    return OverHud(HudPoint(PocketEventHudPoint::RegretBallButton), MainCamera());
}

void EventAddRegret::Pay() {
    UserDataMgr::AddRegretBall(1);
}

engine::Vector3 EventAddFreeBall::Destination() const {
    return OverHud(HudPoint(PocketEventHudPoint::FreeBallButton), MainCamera());
}

void EventAddFreeBall::Pay() {
    UserDataMgr::AddFreeBall(1);
}

engine::Vector3 EventAddTelecope::Destination() const {
    return OverHud(HudPoint(PocketEventHudPoint::TelescopeIcon), MainCamera());
}

void EventAddTelecope::Pay() {
    UserDataMgr::AddTelescope(5);
}

engine::Vector3 EventAddMainTelecope::Destination() const {
    // Under the screen's bottom-left corner.
    const engine::Camera* camera = FlagCamera();
    // With no camera the reward still flies, to height 1 over the world origin, and still pays.
    if (!camera) return {0, 1, 0};
    // The depth comes from the object's own screen point, so the corner is projected back at the
    // distance the object already has.
    const float depth = camera->WorldToScreenPoint(transform()->position()).z;
    engine::Vector3 world = camera->ScreenToWorldPoint({0, 0, depth});
    world.y = 1;
    return world;
}

void EventAddMainTelecope::Pay() {
    UserDataMgr::AddMainBallTelescope(5);
}
