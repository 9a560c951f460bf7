/*
 * Changes the cue's aim direction, either in one rotation or through a tween, and scales the step
 * of fine turns by distance.
 */
#include "table/touch/AimTurn.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "table/cue/CueCtl.h"

namespace AimTurn {

// A distance of 7 gives 2, halving the step; from 2.8 down the result stays 0.8, so a step grows
// to at most 1.25 times its size.
float DistanceDivisor(float castDistance) {
    return std::max(castDistance / 3.5f, 0.8f);
}

void Turn(CueCtl& cue, float degrees) {
    cue.SetPowDire(engine::Quaternion::AngleAxis(degrees, engine::Vector3::up) * cue.PowDire, true);
}

// The tween callbacks hold a Ref and test it, so a step that finds the cue gone does nothing.
void Swing(CueCtl& cue, const engine::Vector3& to, std::function<void()> onComplete) {
    engine::Ref<CueCtl> ref(&cue);
    engine::Tweens::To<engine::Vector3>([ref] { return ref ? ref->PowDire : engine::Vector3::zero; },
                                        [ref](engine::Vector3 value) {
                                            if (ref) ref->SetPowDire(value, true);
                                        },
                                        to, kSwingTime)
        ->SetTarget(&cue)
        ->OnComplete([ref, to, onComplete = std::move(onComplete)] {
            if (ref) ref->SetPowDire(to, true);
            if (onComplete) onComplete();
        });
}

}  // namespace AimTurn
