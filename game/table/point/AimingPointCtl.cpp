/*
 * Turns joystick events into calls on the hit-point window and locks the joystick during a shot.
 * Two separate flags gate the input: IsTurnAIHit makes the stick handlers return at once, while
 * isShotLocked takes effect through Refresh. Game events set and clear both, and OnEnable resets
 * neither, so they keep their last values while the component is disabled.
 */
#include "table/point/AimingPointCtl.h"

#include "core/EventMgr.h"
#include "engine/input/Input.h"
#include "services/AnalyticsTools.h"
#include "table/TableMatchState.h"
#include "table/point/PointOperate.h"
#include "table/point/UIOpenCtl_AimingPoint.h"
#include "ui/UIMgr.h"

void AimingPointCtl::OnEnable() {
    using C = AimingPointCtl;
    EventMgr::Add(GameEvent::Power, this, &C::OnPower);
    EventMgr::Add(GameEvent::PowerEnd, this, &C::OnShotOver);
    EventMgr::Add(GameEvent::ClearStage, this, &C::OnShotOver);
    EventMgr::Add(GameEvent::IsTurnAIHit, this, &C::OnIsTurnAIHit);
    EventMgr::Add(GameEvent::AIStageTurnPlayer, this, &C::OnTurnPlayer);
    EventMgr::Add(GameEvent::StageLoadComplete, this, &C::OnTurnPlayer);
}

void AimingPointCtl::OnDisable() {
    using C = AimingPointCtl;
    // Each pair matches one in OnEnable, so a new event has to be added in both places.
    EventMgr::Remove(GameEvent::Power, this, &C::OnPower);
    EventMgr::Remove(GameEvent::PowerEnd, this, &C::OnShotOver);
    EventMgr::Remove(GameEvent::ClearStage, this, &C::OnShotOver);
    EventMgr::Remove(GameEvent::IsTurnAIHit, this, &C::OnIsTurnAIHit);
    EventMgr::Remove(GameEvent::AIStageTurnPlayer, this, &C::OnTurnPlayer);
    EventMgr::Remove(GameEvent::StageLoadComplete, this, &C::OnTurnPlayer);
}

PointOperate* AimingPointCtl::Window() const {
    if (pointOperate) return pointOperate.Get();
    UIMgr* ui = UIMgr::Instance();
    return ui && ui->GamePanel ? ui->GamePanel->GetComponentInChildren<PointOperate>(true) : nullptr;
}

void AimingPointCtl::OnStickStart() {
    if (IsTurnAIHit) return;
    AnalyticsTools::Instance().OpenAimingPoin(TableMatchState::Get().GetNodeID());
    // Kept for OnStickUp, which compares it with the release position.
    startPos = engine::Input::mousePosition();
    if (PointOperate* window = Window()) window->Show(true, PointOperate::kFade);
}

void AimingPointCtl::OnStickMove(engine::Vector2 axis) {
    if (IsTurnAIHit) return;
    if (PointOperate* window = Window()) window->SetPoint(axis, true);
}

void AimingPointCtl::OnStickUp() {
    if (IsTurnAIHit) return;
    // The comparison is exact: a release one pixel away from the start already hides the window.
    if (engine::Input::mousePosition() == startPos) return;
    if (PointOperate* window = Window()) window->Hide(true, PointOperate::kFade);
}

void AimingPointCtl::OnPower(const std::any&) {
    isShotLocked = true;
    Refresh();
}

void AimingPointCtl::OnShotOver(const std::any&) {
    // ClearStage also comes here, so a stage cleared without a PowerEnd does not leave the lock
    // set.
    isShotLocked = false;
    Refresh();
}

void AimingPointCtl::Refresh() {
    // The component takes precedence: when it is present, isShotLocked is not applied from here.
    if (auto* lock = GetComponent<UIOpenCtl_AimingPoint>()) {
        lock->UpdateUI();
    } else if (joystick) {
        joystick->SetResponds(!isShotLocked);
    }
}
