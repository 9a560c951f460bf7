/*
 * Runs one value tween. Startup, ApplyCycle and RewindToStart first check for lost targets, then
 * hand the work to value_, which calls the getter and setter. Startup has to come before
 * ApplyCycle, since it captures the start and change that the eased progress is applied to.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// NaN, infinite and negative durations all become 0, which sends ApplyCycle down its zero-duration
// branch.
Tweener::Tweener(std::unique_ptr<detail::TweenValue> value, float duration)
    : TweenOf<Tweener>(Ease::OutQuad),
      value_(std::move(value)),
      duration_(std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f) {}

TweenerPtr Tweener::From(bool relative) {
    if (startupDone_) {
        Log::Warning("Tween: From after the tween started is ignored");
        return This();
    }
    if (AnyTargetLost()) return This();
    try {
        value_->MakeFrom(relative);
    } catch (const NullReferenceError&) {
        MarkTargetLost();
    }
    return This();
}

void Tweener::Startup() {
    if (AnyTargetLost()) {
        MarkTargetLost();
        return;
    }
    try {
        value_->Capture(relative_);
    } catch (const NullReferenceError&) {
        MarkTargetLost();
    }
}

void Tweener::ApplyCycle(int loop, double cyclePosition) {
    if (AnyTargetLost()) {
        MarkTargetLost();
        return;
    }
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    // Yoyo with duration 2, loop 1 and position 0.5 gives t = 1.5, so odd loops retrace the same
    // ease curve.
    const double t = backwards ? duration_ - cyclePosition : cyclePosition;
    float progress;
    if (duration_ > 0) {
        progress = Easing::Evaluate(ease_, static_cast<float>(t), duration_, overshoot_, period_);
    } else {
        progress = backwards ? 0.0f : 1.0f;
    }
    try {
        value_->Apply(progress, loop, loopType_ == LoopType::Incremental);
    } catch (const NullReferenceError&) {
        MarkTargetLost();
    }
}

void Tweener::RewindToStart() {
    if (AnyTargetLost()) {
        MarkTargetLost();
        return;
    }
    try {
        // Loop 0 without increments writes the plain start value, whatever the loop type.
        value_->Apply(0.0f, 0, false);
    } catch (const NullReferenceError&) {
        MarkTargetLost();
    }
}

}  // namespace engine
