/*
 * Turns each movement reported by the strip's TouchDrag into one aiming step of the cue. The step
 * size comes from what the aim meets and how far away it is, the movement gives only the sign, and
 * the same call scrolls the stripes and counts towards the next click sound.
 */
#include "table/touch/RollerCtl.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsTypes.h"
#include "services/AnalyticsTools.h"
#include "table/TableMatchState.h"
#include "table/cue/CueCtl.h"
#include "table/touch/AimTurn.h"
#include "table/touch/TouchDrag.h"
#include "ui/AudioMgr.h"

namespace {

// Texture offset per screen unit of movement.
constexpr float kScroll = -0.01f;

}  // namespace

void RollerCtl::Awake() {
    if (!touchDrag) return;
    engine::Ref<RollerCtl> self(this);
    touchDrag->Init(
        [self](const engine::Vector3& pos) {
            if (self) self->DragCall(pos);
        },
        [] { AnalyticsTools::Instance().UseRollerCtl(TableMatchState::Get().GetNodeID()); },
        [] { return TableMatchState::State() == GameState::Operate; });
}

void RollerCtl::DragCall(const engine::Vector3& pos) {
    CueCtl* cue = TableMatchState::Get().GetCueCtl();
    if (!cue) return;
    engine::RaycastHit hit;
    const float step = cue->HasColliderBall(hit) ? minAngleVelocity : angleVelocity;
    // With the aim on a ball at distance 7 the divisor is 2, so the turn is 0.1 / 2 = 0.05
    // degrees.
    const float q = AimTurn::DistanceDivisor(hit.distance);
    if (pos.x != 0) {
        AimTurn::Turn(*cue, pos.x > 0 ? step / q : -step / q);
        if (lineRect) {
            engine::Rect uv = lineRect->uvRect();
            uv.x += pos.x * kScroll;
            lineRect->SetUvRect(uv);
        }
    }
    // Counts undivided steps, and the call that plays adds none: at 0.1 the sum reaches 0.3 after
    // three calls and the fourth plays; at 4 every second call plays.
    if (std::fabs(lastPlayAngle) > playLimit) {
        if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::stir);
        lastPlayAngle = 0;
    } else {
        lastPlayAngle += step;
    }
}
