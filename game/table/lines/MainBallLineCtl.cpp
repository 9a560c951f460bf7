/*
 * Draws the short line at the ghost ball that runs square to the target line. Recompute reads the
 * points of the aim and target lines, so those must be set before it; the events only switch the
 * line off or empty it.
 */
#include "table/lines/MainBallLineCtl.h"

#include "core/EventMgr.h"
#include "core/Tools.h"
#include "engine/core/GameObject.h"
#include "table/lines/LineCtl.h"
#include "table/lines/TargetBallineCtl.h"

using engine::Vector3;

void MainBallLineCtl::Awake() {
    EventMgr::Add(GameEvent::SetPowerDire, this, &MainBallLineCtl::OnSetPowerDire);
    for (GameEvent event : {GameEvent::Power, GameEvent::ClearStage, GameEvent::CloseVideo})
        EventMgr::Add(event, this, &MainBallLineCtl::OnOff);
    for (GameEvent event : {GameEvent::RegretBall, GameEvent::DragFreeBall})
        EventMgr::Add(event, this, &MainBallLineCtl::OnRemovePoints);
}

void MainBallLineCtl::OnDestroy() {
    EventMgr::Remove(GameEvent::SetPowerDire, this, &MainBallLineCtl::OnSetPowerDire);
    for (GameEvent event : {GameEvent::Power, GameEvent::ClearStage, GameEvent::CloseVideo})
        EventMgr::Remove(event, this, &MainBallLineCtl::OnOff);
    for (GameEvent event : {GameEvent::RegretBall, GameEvent::DragFreeBall})
        EventMgr::Remove(event, this, &MainBallLineCtl::OnRemovePoints);
}

void MainBallLineCtl::OnOff(const std::any&) {
    if (lineRenderer) lineRenderer->SetEnabled(false);
}

void MainBallLineCtl::OnRemovePoints(const std::any&) {
    if (lineRenderer) lineRenderer->SetPositionCount(0);
}

// An angle of 30 gives -1, 330 gives 1, and 0 or 360 gives 0. The test for 360 comes first because
// the last range would otherwise take it.
int MainBallLineCtl::Side(float angle) {
    if (Tools::FloatEquals(angle, 360)) return 0;
    if (angle > 0 && angle < 270) return -1;
    if (angle >= 270) return 1;
    return 0;
}

void MainBallLineCtl::Recompute() {
    if (!lineRenderer || !aimLine || !targetLineCtl) return;
    // A target line without points gives no direction to be square to.
    if (!targetLineCtl->line || targetLineCtl->line->positionCount() == 0) {
        lineRenderer->SetEnabled(false);
        return;
    }
    lineRenderer->SetEnabled(true);
    const Vector3 target = targetLineCtl->GetDire();
    const int s = Side(Tools::Angle_360(aimLine->GetDire(), target));
    // The quarter turn gives the direction square to the target line and s picks its side; with s
    // = 0 both points fall on the ghost ball's centre and the line has no length.
    const Vector3 v = (engine::Quaternion::AngleAxis(90, Vector3::up) * target) * static_cast<float>(s);
    const Vector3 ghost = aimLine->aimSphere ? aimLine->aimSphere->transform()->position() : Vector3::zero;
    const Vector3 p0 = ghost + v * 0.5f;
    lineRenderer->SetPositions({p0, p0 + v});
}
