/*
 * Aims the cue from the cue ball towards this object. A press is checked against the match state,
 * then goes through Click, which works out the unit direction and leaves the movement to
 * AimTurn::Swing. Click makes no state check of its own, so direct callers must decide for
 * themselves whether aiming is allowed.
 */
#include "table/touch/TargetClick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "table/TableMatchState.h"
#include "table/balls/MainBallCtl.h"
#include "table/cue/CueCtl.h"
#include "table/touch/AimTurn.h"

void TargetClick::OnPointerDown(engine::ui::PointerEventData&) {
    TableMatchState& match = TableMatchState::Get();
    if (match.GetGameState() != GameState::Operate || !match.IsClickTableSetPowerDire()) return;
    Click();
    // The effect does not depend on Click's outcome: it also appears when the aim already points
    // at the ball and no swing starts.
    if (!isShowClickEffect) return;
    auto effect = engine::Resources::Load<engine::GameObject>(kClickEffect);
    if (!effect) return;
    engine::GameObject* go = engine::Instantiate(effect.get());
    go->transform()->SetPosition(transform()->position() + engine::Vector3(0, 2, 0));
}

void TargetClick::Click() {
    engine::Log::Info("点击了球");
    TableMatchState& match = TableMatchState::Get();
    CueCtl* cue = match.GetCueCtl();
    MainBallCtl* cueBall = match.GetMainBallCtl();
    if (!cue || !cueBall) return;
    const engine::Vector3 n = (transform()->position() - cueBall->transform()->position()).normalized();
    // The cue ball's own target gives no direction: aiming at it would leave the cue without one.
    if (n == engine::Vector3::zero || n == cue->PowDire) return;
    AimTurn::Swing(*cue, n);
}
