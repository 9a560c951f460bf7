/*
 * Keeps ballCtlList equal to the object balls in one trigger zone. Entering adds a ball and
 * leaving removes it; the events subscribed in OnEnable cover the other ways out, a single ball
 * being potted or the whole table being cleared or taken back.
 */
#include "table/SlowBallCtl.h"

#include <algorithm>

#include "core/EventMgr.h"
#include "core/WholeDefine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "table/TableLayers.h"
#include "table/balls/TargetBallCtl.h"

void SlowBallCtl::OnEnable() {
    EventMgr::Add(GameEvent::TargetBallIntoBag, this, &SlowBallCtl::OnTargetBallIntoBag);
    EventMgr::Add(GameEvent::ClearStage, this, &SlowBallCtl::OnClear);
    EventMgr::Add(GameEvent::RegretBall, this, &SlowBallCtl::OnClear);
}

// Mirrors OnEnable pair by pair; a subscription left behind would still point at this zone after
// it is disabled.
void SlowBallCtl::OnDisable() {
    EventMgr::Remove(GameEvent::TargetBallIntoBag, this, &SlowBallCtl::OnTargetBallIntoBag);
    EventMgr::Remove(GameEvent::ClearStage, this, &SlowBallCtl::OnClear);
    EventMgr::Remove(GameEvent::RegretBall, this, &SlowBallCtl::OnClear);
}

// The cue ball carries a different tag, so it is never counted. The component is looked up on the
// collider's own object, not on its rigidbody's.
TargetBallCtl* SlowBallCtl::BallOf(engine::Collider* other) {
    if (!other || !other->CompareTag(TableTags::Ball)) return nullptr;
    return other->GetComponent<TargetBallCtl>();
}

void SlowBallCtl::OnTriggerEnter(engine::Collider* other) {
    if (TargetBallCtl* ball = BallOf(other)) ballCtlList.emplace_back(ball);
}

void SlowBallCtl::OnTriggerExit(engine::Collider* other) {
    TargetBallCtl* ball = BallOf(other);
    if (!ball) return;
    auto it =
        std::find_if(ballCtlList.begin(), ballCtlList.end(), [&](const auto& r) { return r.Get() == ball; });
    if (it != ballCtlList.end()) ballCtlList.erase(it);
}

void SlowBallCtl::OnTargetBallIntoBag(const std::any& argument) {
    // The pointer form of any_cast gives null for an argument of another type instead of throwing.
    const auto* parameter = std::any_cast<WholeDefine::BallIntoBagParameter>(&argument);
    if (!parameter) return;
    auto it = std::find_if(ballCtlList.begin(), ballCtlList.end(),
                           [&](const auto& r) { return r.Get() == parameter->ballCtl; });
    // The event concerns any pocketed ball, so one that is not listed in this zone is normal and
    // changes nothing.
    if (it != ballCtlList.end()) ballCtlList.erase(it);
}
