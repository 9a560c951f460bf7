/*
 * Each frame Update turns the pointer's state into a press, moves and a release. The press clears
 * the old data and stores what lies under the pointer in the click flags, clickBall and tablePos.
 * PointMove clears those flags once the press becomes a drag, so PointUp treats a flag that is
 * still set as a tap. isCanControl gates all of this, and the game events switch it; locks_ lets a
 * running swing notice that a lock came after it started.
 */
#include "table/touch/TouchCtl.h"

#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/kit/Joystick.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/PhysicsRaycaster.h"
#include "table/TableLayers.h"
#include "table/TableMatchState.h"
#include "table/balls/MainBallCtl.h"
#include "table/cue/CueCtl.h"
#include "table/touch/AimTurn.h"
#include "table/touch/TargetClick.h"

using engine::Input;
using engine::Vector3;

namespace {

// Drag steps shorter than this (screen units) do not turn.
constexpr float kMinStep = 0.001f;
// Degrees per screen unit and unit of speed, before the frame time.
constexpr float kStepScale = 50.0f;

void Log(std::string_view line) {
    DebugTools::Log(DebugLogType::TouchCtl, line);
}

}  // namespace

int TouchCtl::PickingMask() {
    return (1 << TableLayers::Ball) | (1 << TableLayers::BallClick) | (1 << TableLayers::Cloth);
}

void TouchCtl::InstallPicking(engine::Camera& camera) {
    // A camera that already has a raycaster keeps it, with its eventMask unchanged.
    if (camera.GetComponent<engine::ui::PhysicsRaycaster>()) return;
    camera.gameObject()->AddComponent<engine::ui::PhysicsRaycaster>()->eventMask = PickingMask();
}

// Without a touch or a held button the result is zero. PointUp therefore reads no position and
// works from what the press stored.
Vector3 TouchCtl::PointerPosition() {
    Vector3 p;
    if (Input::touchCount() > 0) {
        const engine::Vector2 touch = Input::GetTouch(0).position;
        p = {touch.x, touch.y, 0};
    }
    if (Input::GetMouseButton(0)) p = {Input::mousePosition().x, Input::mousePosition().y, 0};
    return p;
}

// OnDisable removes the same event and handler pairs; a handler added here needs its counterpart
// there, or it stays registered after the component is disabled.
void TouchCtl::OnEnable() {
    using C = TouchCtl;
    EventMgr::Add(GameEvent::StageLoadComplete, this, &C::OnStageLoadComplete);
    EventMgr::Add(GameEvent::ClearStage, this, &C::OnClearStage);
    EventMgr::Add(GameEvent::Power, this, &C::OnPower);
    EventMgr::Add(GameEvent::AllBallStop, this, &C::OnAllBallStop);
    EventMgr::Add(GameEvent::FreeBallTouchDown, this, &C::OnFreeBallTouchDown);
    EventMgr::Add(GameEvent::FreeBallTouchMove, this, &C::OnFreeBallTouchMove);
    EventMgr::Add(GameEvent::FreeBallTouchUp, this, &C::OnFreeBallTouchUp);
    EventMgr::Add(GameEvent::StopTouch, this, &C::OnStopTouch);
    EventMgr::Add(GameEvent::StartTouch, this, &C::OnStartTouch);
    EventMgr::Add(GameEvent::TouchClickIgnore, this, &C::OnTouchClickIgnore);
}

void TouchCtl::OnDisable() {
    using C = TouchCtl;
    EventMgr::Remove(GameEvent::StageLoadComplete, this, &C::OnStageLoadComplete);
    EventMgr::Remove(GameEvent::ClearStage, this, &C::OnClearStage);
    EventMgr::Remove(GameEvent::Power, this, &C::OnPower);
    EventMgr::Remove(GameEvent::AllBallStop, this, &C::OnAllBallStop);
    EventMgr::Remove(GameEvent::FreeBallTouchDown, this, &C::OnFreeBallTouchDown);
    EventMgr::Remove(GameEvent::FreeBallTouchMove, this, &C::OnFreeBallTouchMove);
    EventMgr::Remove(GameEvent::FreeBallTouchUp, this, &C::OnFreeBallTouchUp);
    EventMgr::Remove(GameEvent::StopTouch, this, &C::OnStopTouch);
    EventMgr::Remove(GameEvent::StartTouch, this, &C::OnStartTouch);
    EventMgr::Remove(GameEvent::TouchClickIgnore, this, &C::OnTouchClickIgnore);
}

void TouchCtl::Update() {
    if (!isCanControl) return;
    TableMatchState& match = TableMatchState::Get();
    if (TableMatchState::IsStageType(StageType::AI) && !match.IsPlayerRound()) return;
    const bool touched = Input::touchCount() > 0;
    // Stationary stands in when there is no touch, since none of the branches below reacts to it.
    const engine::TouchPhase phase = touched ? Input::GetTouch(0).phase : engine::TouchPhase::Stationary;
    if (!touched && !Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0) && !Input::GetMouseButtonUp(0))
        return;
    if ((touched && phase == engine::TouchPhase::Began) || Input::GetMouseButtonDown(0)) Press();
    if ((touched && phase == engine::TouchPhase::Moved) || Input::GetMouseButton(0)) {
        if (isPointDown) {
            PointMove();
            EventMgr::Tigger(GameEvent::TouchMove);
        } else {
            // A pointer that moves or is held without a recorded press, for example one put down
            // while aiming was locked, starts its press here.
            Press();
        }
    }
    if ((touched && phase == engine::TouchPhase::Ended) || Input::GetMouseButtonUp(0)) {
        // PointUp runs first, so a tap raises TouchClick before TouchUp.
        PointUp();
        EventMgr::Tigger(GameEvent::TouchUp);
        isPointDown = false;
    }
}

void TouchCtl::Press() {
    // Must come before PointDown: classification only sets flags and would otherwise add to those
    // of the previous press. TouchDown follows both, so its listeners find the new press already
    // classified.
    InitPointData();
    PointDown();
    EventMgr::Tigger(GameEvent::TouchDown);
    isPointDown = true;
}

void TouchCtl::Event_DragFreeBall(const std::any& obj) {
    // The pointer form of any_cast gives null for a payload that is not a bool instead of
    // throwing; that case locks aiming.
    const bool* dragging = std::any_cast<bool>(&obj);
    isCanControl = dragging ? !*dragging : false;
}

void TouchCtl::InitPointData() {
    isClickTable = false;
    isClickBall = false;
    isClickUI = false;
    isStartMove = false;
    clickBall = nullptr;
    startMousePoint = Vector3::zero;
    tablePos = Vector3::zero;
}

// Goes through the hits in the order RaycastAll gives. An interface hit ends the search at once,
// even after a ball was found, while a ball beats the cloth in either order. Without an event
// system every press counts as None, which can still become a drag.
TouchDownType TouchCtl::GetCurrentTouchMode(const engine::Vector2& position) {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (!events) return TouchDownType::None;
    for (const engine::ui::RaycastResult& hit : events->RaycastAll(position)) {
        engine::GameObject* go = hit.gameObject.Get();
        if (!go) continue;
        const int layer = go->layer();
        if (layer == engine::ui::kUILayer || go->GetComponent<engine::kit::Joystick>()) {
            isClickUI = true;
            return TouchDownType::UI;
        }
        if (layer == TableLayers::BallClick || layer == TableLayers::Ball) {
            // The tap target is a child of its ball, so the ball component is looked up on the
            // parent. A ball with IntoBag set is passed over, leaving the press to the other hits.
            engine::Transform* owner =
                layer == TableLayers::BallClick ? go->transform()->parent() : go->transform();
            BallCtlBase* ball = owner ? owner->GetComponent<BallCtlBase>() : nullptr;
            if (ball && ball->Ball() && !ball->Ball()->IntoBag) {
                clickBall = ball;
                isClickBall = true;
            }
        } else if (go->CompareTag(TableTags::TableBottom)) {
            tablePos = hit.worldPosition;
            isClickTable = true;
        }
    }
    if (isClickBall) return TouchDownType::Ball;
    if (isClickTable) return TouchDownType::Table;
    return TouchDownType::None;
}

void TouchCtl::PointDown() {
    const Vector3 p = PointerPosition();
    currentTouchDownType = GetCurrentTouchMode({p.x, p.y});
    switch (currentTouchDownType) {
        case TouchDownType::Table:
            isClickTable = true;
            break;
        case TouchDownType::Ball:
            isClickBall = true;
            break;
        case TouchDownType::UI:
            isClickUI = true;
            // The start points are not set for an interface press; PointMove returns before it
            // would read them.
            return;
        case TouchDownType::None:
            break;
    }
    startMousePoint = p;
    preTouchPoint = p;
}

void TouchCtl::PointMove() {
    if (isClickUI) return;
    const Vector3 p = PointerPosition();
    if (isClickBall || isClickTable) {
        // Once past the threshold the press stays a drag, even if the pointer comes back. A press
        // on neither ball nor cloth has no threshold and counts as a drag from its first move.
        if (Vector3::Distance(p, startMousePoint) > hole) {
            isClickBall = false;
            isClickTable = false;
            isStartMove = true;
        }
    } else {
        isStartMove = true;
    }
    // preTouchPoint stays at the press point while the press may still be a tap, so the first
    // turning step covers the whole way from there.
    if (isFreeBall || !isStartMove || isClickBall || isClickTable) return;

    TableMatchState& match = TableMatchState::Get();
    CueCtl* cue = match.GetCueCtl();
    MainBallCtl* cueBall = match.GetMainBallCtl();
    engine::Camera* camera = engine::Camera::main();
    if (!cue || !cueBall || !camera) {
        // Keeps the point current while nothing can turn, so that the first step afterwards does
        // not include the skipped movement.
        preTouchPoint = p;
        return;
    }
    const Vector3 b = cueBall->transform()->position();
    const Vector3 w0 = camera->ScreenToWorldPoint(preTouchPoint);
    const Vector3 w1 = camera->ScreenToWorldPoint(p);
    // Directions from the cue ball to the previous and the current pointer position on the table
    // plane; comparing them shows which way the finger goes round the ball.
    const Vector3 u = (Vector3(w0.x, 0, w0.z) - b).normalized();
    const Vector3 w = (Vector3(w1.x, 0, w1.z) - b).normalized();
    const float m = Vector3::Distance(preTouchPoint, p);
    // The length of the screen movement sets the amount: 10 units at normalSpeed in a frame of
    // 1/60 s give 10 * 50 * 0.12 / 60 = 1 degree.
    const float d = m - kMinStep > 0 ? m * kStepScale : 0;
    engine::RaycastHit hit;
    // With a ball in the aim the speed falls with its distance: at 3 it is 0.12 / 3 = 0.04. The
    // test for a distance above 0 avoids a division by zero.
    const float k =
        cue->HasColliderBall(hit) && hit.distance > 0 ? touchBallSpeed / hit.distance : normalSpeed;
    // Only the sign counts. Moving from the +z side of the ball to its +x side gives +1 and a
    // positive turn; moving straight towards or away from the ball gives 0 and no turn.
    const float c = Vector3::Cross(u, w).y;
    if (c != 0) {
        const float angle = d * k * engine::Time::deltaTime();
        AimTurn::Turn(*cue, c < 0 ? -angle : angle);
    }
    preTouchPoint = p;
}

void TouchCtl::PointUp() {
    if (isClickUI) {
        isClickUI = false;
        return;
    }
    if (isClickBall) {
        Log(std::string("目标球的名字") + (clickBall ? clickBall->gameObject()->name() : ""));
        // Raised before isIgnoreClick is read, so listeners hear of ignored taps too.
        EventMgr::Tigger(GameEvent::TouchClick);
        if (!isIgnoreClick) {
            if (TargetClick* target =
                    clickBall ? clickBall->GetComponentInChildren<TargetClick>() : nullptr) {
                engine::ui::PointerEventData tap(engine::ui::EventSystem::current());
                // Calling the handler instead of Click keeps its check of the match state and its
                // click effect.
                target->OnPointerDown(tap);
            }
            return;
        }
    } else if (isClickTable) {
        Log("点击到了桌子");
        EventMgr::Tigger(GameEvent::TouchClick);
        if (!isIgnoreClick) {
            MoveCueDir2Target(tablePos);
            return;
        }
    } else {
        // A finished drag ends here, because PointMove has cleared both click flags.
        return;
    }
    isIgnoreClick = false;
}

void TouchCtl::MoveCueDir2Target(const Vector3& targetPos) {
    TableMatchState& match = TableMatchState::Get();
    CueCtl* cue = match.GetCueCtl();
    MainBallCtl* cueBall = match.GetMainBallCtl();
    if (!cue || !cueBall) return;
    Vector3 flat = targetPos - cueBall->transform()->position();
    // The tapped point and the ball's centre can differ in height; dropping y keeps the aim level.
    flat.y = 0;
    const Vector3 n = flat.normalized();
    // A tap on the cue ball's own centre gives no direction.
    if (n == Vector3::zero || n == cue->PowDire) return;
    isCanControl = false;
    engine::Ref<TouchCtl> self(this);
    // The count at the start is compared at the end: if it was 3 and Power arrives during the
    // swing, it becomes 4 and control stays locked.
    const int locks = locks_;
    AimTurn::Swing(*cue, n, [self, locks] {
        if (self && self->locks_ == locks) self->isCanControl = true;
    });
}

void TouchCtl::Lock() {
    isCanControl = false;
    // Counted even when control is already off, as it is during a cloth tap's swing; otherwise the
    // swing's end could not tell that a lock came.
    ++locks_;
}

void TouchCtl::OnFreeBallTouchDown(const std::any&) {
    isFreeBall = true;
    freeBallStartPos = PointerPosition();
}

void TouchCtl::OnFreeBallTouchMove(const std::any&) {
    // With hole at 0.1 the limit is 0.00001 units, so practically any movement of the free ball
    // locks aiming. Testing isCanControl first makes one drag lock once.
    if (!isCanControl || Vector3::Distance(PointerPosition(), freeBallStartPos) <= hole / 10000) return;
    Lock();
    InitPointData();
}

void TouchCtl::OnFreeBallTouchUp(const std::any&) {
    isFreeBall = false;
    isCanControl = true;
}

void TouchCtl::OnStopTouch(const std::any&) {
    Log("StopTouch");
    Lock();
    // Forgets the press in progress, so its release cannot count as a tap if aiming is unlocked
    // before the finger lifts.
    InitPointData();
}

void TouchCtl::OnStartTouch(const std::any&) {
    Log("StartTouch");
    isCanControl = true;
    InitPointData();
}

// The flag survives drags, interface presses and InitPointData; PointUp clears it at the next tap
// on a ball or the cloth, so one event suppresses one tap.
void TouchCtl::OnTouchClickIgnore(const std::any&) {
    Log("TouchClickIgnore");
    isIgnoreClick = true;
}
