#pragma once
// The two ways the touch controls change the cue's aim: a turn by an angle about world up, and the
// 0.15 s swing of a tap towards a direction. Both go through CueCtl::SetPowDire with the direction
// event, so the guide lines and the aids follow every step.
#include <functional>

#include "engine/core/math/Math.h"

class CueCtl;

namespace AimTurn {

inline constexpr float kSwingTime = 0.15f;

// What the fine turns divide their step by: the distance cast along the aim over 3.5, at least 0.8
// (a cast that met nothing counts as distance 0).
float DistanceDivisor(float castDistance);

// PowDire turned by `degrees` about world up.
void Turn(CueCtl& cue, float degrees);

// Tweens PowDire from its current value to `to` (component by component, the tween's default
// easing), then sets `to` itself and calls onComplete. The tween belongs to the cue: it ends with it.
void Swing(CueCtl& cue, const engine::Vector3& to, std::function<void()> onComplete = nullptr);

}  // namespace AimTurn
