/*
 * Feeds the second entry of a camera target group from match events: a first-hit ball fills it,
 * and the end of a shot or a cleared stage empties it. The subscriptions last from Awake to
 * OnDestroy.
 */
#include "table/balls/TargetGroupCtl.h"

#include "core/EventMgr.h"
#include "table/balls/TargetBallCtl.h"

void TargetGroupCtl::Awake() {
    EventMgr::Add(GameEvent::MainBallHitFirstBall, this, &TargetGroupCtl::OnMainBallHitFirstBall);
    EventMgr::Add(GameEvent::PowerEnd, this, &TargetGroupCtl::OnClear);
    EventMgr::Add(GameEvent::ClearStage, this, &TargetGroupCtl::OnClear);
}

void TargetGroupCtl::OnDestroy() {
    EventMgr::Remove(GameEvent::MainBallHitFirstBall, this, &TargetGroupCtl::OnMainBallHitFirstBall);
    EventMgr::Remove(GameEvent::PowerEnd, this, &TargetGroupCtl::OnClear);
    EventMgr::Remove(GameEvent::ClearStage, this, &TargetGroupCtl::OnClear);
}

void TargetGroupCtl::OnMainBallHitFirstBall(const std::any& argument) {
    // Anything but a target ball is ignored.
    if (const auto* ball = std::any_cast<TargetBallCtl*>(&argument); ball && *ball)
        SetSecond((*ball)->transform());
}

void TargetGroupCtl::SetSecond(engine::Transform* target) {
    if (!ctg) return;
    // Growing the list leaves entry 0 alone and gives new entries weight 1 and radius 1.
    // Afterwards only the target is replaced, so existing weights and radii survive.
    if (ctg->m_Targets.size() < 2) ctg->m_Targets.resize(2);
    ctg->m_Targets[1].target = target;
}
