/*
 * Keeps the red marker and the cue's hit point in step while the window is open. OnEnable turns
 * the hit point into a marker position, and Confirm does the reverse. OnDisable recentres the
 * marker without confirming, so the cue keeps its point and the next OnEnable can show it again.
 */
#include "table/point/PointOperate.h"

#include <string>

#include "core/EventMgr.h"
#include "engine/text/Format.h"
#include "services/AttributionMgr.h"
#include "table/TableMatchState.h"
#include "table/cue/CueCtl.h"

using engine::Vector2;

void PointOperate::OnEnable() {
    EventMgr::Add(GameEvent::Power, this, &PointOperate::OnPower);
    if (rect_sprite) rect_sprite->SetAnchoredPosition(Vector2::zero);
    const CueCtl* cue = TableMatchState::Get().GetCueCtl();
    const Vector2 hitPoint = cue ? cue->HitPoint : Vector2::zero;
    const Vector2 size = PictureSize();
    if (rect_redPoint) rect_redPoint->SetAnchoredPosition({size.x * hitPoint.x, size.y * hitPoint.y});
}

void PointOperate::OnDisable() {
    EventMgr::Remove(GameEvent::Power, this, &PointOperate::OnPower);
    if (rect_redPoint) rect_redPoint->SetAnchoredPosition(Vector2::zero);
    AttributionMgr* attribution = AttributionMgr::Instance();
    if (!attribution) return;
    const CueCtl* cue = TableMatchState::Get().GetCueCtl();
    // The report takes the cue's point, since the marker is already back at the centre.
    const Vector2 hitPoint = cue ? cue->HitPoint : Vector2::zero;
    const ::Stage* stage = TableMatchState::Get().GetStage();
    attribution->AddEvent(
        AttributionEvent::SelectPoint,
        {{AttributionKey::Point, engine::text::Format("x={0},y{1}", hitPoint.x, hitPoint.y)},
         {AttributionKey::CheckpointID, stage ? std::to_string(stage->StageID) : ""}});
}

void PointOperate::Confirm(bool) {
    CueCtl* cue = TableMatchState::Get().GetCueCtl();
    const Vector2 size = PictureSize();
    // A missing picture gives size zero, so this also prevents a division by zero.
    if (!cue || !rect_redPoint || size.x <= 0 || size.y <= 0) return;
    const Vector2 marker = rect_redPoint->anchoredPosition();
    // On a picture 400 wide, a marker at 130 gives 0.325, and one at the edge, 200, gives 0.5.
    cue->SetPoint(marker.x / (size.x * 0.5f) * 0.5f, marker.y / (size.y * 0.5f) * 0.5f);
}

void PointOperate::SetPoint(const Vector2& point, bool isUsePhysicsSimulate) {
    // A full push (1, 0) is cut to 0.65, which puts the marker at 130 on a picture 400 wide.
    const Vector2 p = Vector2::ClampMagnitude(point, kMaxPoint);
    const Vector2 size = PictureSize();
    if (rect_redPoint) rect_redPoint->SetAnchoredPosition({size.x * 0.5f * p.x, size.y * 0.5f * p.y});
    Confirm(isUsePhysicsSimulate);
}

void PointOperate::OnBtn_Close() {
    if (CanClose) Hide(true, kFade);
}

void PointOperate::OnPower(const std::any&) {
    // Confirm comes before Hide because OnDisable moves the marker to the centre. CanClose applies
    // only to the button, so it does not hold the window open here.
    Confirm(false);
    Hide(true, kFade);
}

Vector2 PointOperate::PictureSize() const {
    if (!rect_sprite) return Vector2::zero;
    const engine::Rect r = rect_sprite->rect();
    return {r.width, r.height};
}
