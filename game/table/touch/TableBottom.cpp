/*
 * Aims the cue from presses on the cloth, in the order press, drag steps, release. The press
 * records on which side of the cue it began, which gives the drag steps their sign. The first drag
 * step fixes the axis in dire and marks the press as a drag. The release swings the aim only when
 * no drag step came in between, then clears the axis for the next press.
 */
#include "table/touch/TableBottom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "table/TableMatchState.h"
#include "table/balls/MainBallCtl.h"
#include "table/cue/CueCtl.h"
#include "table/touch/AimTurn.h"
#include "table/touch/TouchDrag.h"

using engine::Vector3;

namespace {

// Screen units to turning units.
constexpr float kDragScale = 2.0f / 10.0f;

bool Operating() {
    return TableMatchState::State() == GameState::Operate;
}

// The main camera's world point under the pointer (zero without a camera).
Vector3 PointerWorld() {
    engine::Camera* camera = engine::Camera::main();
    const Vector3 pointer = engine::Input::mousePosition();
    return camera ? camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}) : Vector3::zero;
}

}  // namespace

void TableBottom::OnPointerDown(engine::ui::PointerEventData&) {
    engine::Log::Info("点击了");
    if (!Operating()) return;
    isDrag = false;
    mousePos = PointerWorld();
    CueCtl* cue = TableMatchState::Get().GetCueCtl();
    if (!cue) return;
    const Vector3 at = cue->transform()->position();
    z_left = mousePos.z < at.z;
    x_right = mousePos.x > at.x;
}

void TableBottom::OnPointerUp(engine::ui::PointerEventData& eventData) {
    if (!Operating()) return;
    TableMatchState& match = TableMatchState::Get();
    CueCtl* cue = match.GetCueCtl();
    MainBallCtl* cueBall = match.GetMainBallCtl();
    // The tap's point comes from the event's raycast, not from PointerWorld, and a point exactly
    // on the cue ball is dropped because it has no direction.
    if (!isDrag && match.IsClickTableSetPowerDire() && cue && cueBall) {
        const Vector3 hit = eventData.pointerCurrentRaycast.worldPosition;
        mousePos = {hit.x, 0, hit.z};
        const Vector3 n = (mousePos - cueBall->transform()->position()).normalized();
        if (n != Vector3::zero) AimTurn::Swing(*cue, n);
    }
    dire = Dire::None;
}

void TableBottom::DragCall(const Vector3& pos) {
    const Vector3 world = PointerWorld();
    mousePos = {world.x, 0, world.z};
    isDrag = true;
    CueCtl* cue = TableMatchState::Get().GetCueCtl();
    if (!cue) return;
    engine::RaycastHit hit;
    const bool onBall = cue->HasColliderBall(hit);
    const float dx = pos.x * kDragScale;
    const float dy = pos.y * kDragScale;
    // The choice holds until the release. Vertical stands for a mostly sideways movement: a first
    // step of (10, 4) scales to (2, 0.8) and gives Vertical; equal parts give Horizontal.
    if (dire == Dire::None) dire = std::fabs(dy) < std::fabs(dx) ? Dire::Vertical : Dire::Horizontal;
    // The signs flip with the side of the press, so the same finger movement turns the cue the
    // opposite way on the other side of it.
    const float sx = x_right ? -dx : dx;
    const float sz = z_left ? -dy : dy;
    const float k =
        (onBall ? cue->minAngleVelocity : cue->angleVelocity) / AimTurn::DistanceDivisor(hit.distance);
    float angle = sx * k;
    // Under Vertical the sideways part alone turns the cue, even when a later step is mostly up or
    // down; under Horizontal the larger part of each step does.
    if (dire == Dire::Horizontal && std::fabs(sz) > std::fabs(sx)) angle = sz * k;
    AimTurn::Turn(*cue, angle);
}

// isDrag and dire keep their values here; the next press resets the first and the next release the
// second.
void TableBottom::UpKey() {
    if (touchDrag) touchDrag->isTouch = false;
}
