/*
 * Keeps the clock and life cycle shared by all tweens. Advance spends a frame's time on the delay
 * first and hands the rest to MoveTo, which Complete and Goto also use to jump. MoveTo turns a
 * position into a loop and a time within it, drives the concrete type through Startup, ApplyCycle
 * and BeginLoop, and fires callbacks. A callback may kill or move the tween, so callers hold a
 * shared pointer and MoveTo checks Alive after callbacks. A lost target is only flagged on the
 * root; MoveTo's caller then does the silent kill.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Float frame times add up a little short: a tween this close to its end counts as complete.
constexpr double kEndEpsilon = 1e-5;
// Tiny loops under a long frame: at most this many loop ends are played out in one step.
constexpr int kMaxLoopsPerStep = 1000;

}  // namespace

TweenPtr Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    ease_ = ease;
    overshoot_ = overshootOrAmplitude;
    period_ = period;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    delay_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int count, LoopType type) {
    if (startupDone_) {
        Log::Warning("Tween: SetLoops after the tween started is ignored");
        return shared_from_this();
    }
    // Any negative count means endless, so later code need only test loops_ < 0.
    loops_ = count < 0 ? -1 : std::max(1, count);
    loopType_ = type;
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
    relative_ = relative;
    return shared_from_this();
}

TweenPtr Tween::SetId(TweenId id) {
    id_ = std::move(id);
    return shared_from_this();
}

TweenPtr Tween::SetTarget(Object* target) {
    target_ = Ref<Object>(target);
    // Tells a tween that never had a target from one whose target was destroyed; target_ reads
    // null in both cases.
    hasTarget_ = target != nullptr;
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return shared_from_this();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return shared_from_this();
}

TweenPtr Tween::OnStart(TweenCallback callback) {
    onStart_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnPlay(TweenCallback callback) {
    onPlay_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(TweenCallback callback) {
    onUpdate_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnStepComplete(TweenCallback callback) {
    onStepComplete_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(TweenCallback callback) {
    onComplete_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnKill(TweenCallback callback) {
    onKill_ = std::move(callback);
    return shared_from_this();
}

bool Tween::RefuseNested(const char* what) const {
    if (!parent_) return false;
    Log::Warningf("Tween: {} on a tween inside a sequence is ignored (control the sequence)", what);
    return true;
}

void Tween::Kill(bool complete) {
    if (!active_ || RefuseNested("Kill")) return;
    auto keep = shared_from_this();  // callbacks may drop the last outside handle
    if (complete) Complete();
    // With auto-kill, Complete has already killed the tween. An endless tween, or one without
    // auto-kill, is still active and dies here.
    if (active_) KillNow(false);
}

void Tween::Complete() {
    if (!active_ || RefuseNested("Complete") || loops_ < 0 || complete_) return;
    auto keep = shared_from_this();
    // Marks the delay as used up, so a jump also skips any waiting time.
    delayElapsed_ = delay_;
    MoveTo(FullDuration());
    if (targetLost_) {
        KillNow(true);
        return;
    }
    // OnComplete may have restarted the tween. Then complete_ is false again and the tween must
    // live on.
    if (active_ && complete_) {
        if (autoKill_) {
            KillNow(false);
        } else {
            playing_ = false;
        }
    }
}

void Tween::Pause() {
    if (!active_ || RefuseNested("Pause")) return;
    playing_ = false;
}

void Tween::Play() {
    if (!active_ || RefuseNested("Play") || playing_) return;
    playing_ = true;
    // Lets OnPlay fire again at the next move.
    playFired_ = false;
}

void Tween::TogglePause() {
    if (playing_) {
        Pause();
    } else {
        Play();
    }
}

// startupDone_ stays set, so a restarted tween reuses the start values it first read. OnStart and
// OnPlay will fire again.
void Tween::Restart(bool includeDelay) {
    if (!active_ || RefuseNested("Restart")) return;
    if (startupDone_) RewindToStart();
    position_ = 0;
    loop_ = 0;
    complete_ = false;
    startFired_ = false;
    playFired_ = false;
    if (includeDelay) delayElapsed_ = 0;
    playing_ = true;
}

// Unlike Restart, this leaves startFired_ alone: playing on afterwards fires OnPlay but not a
// second OnStart.
void Tween::Rewind() {
    if (!active_ || RefuseNested("Rewind")) return;
    if (startupDone_) RewindToStart();
    position_ = 0;
    loop_ = 0;
    complete_ = false;
    delayElapsed_ = 0;
    playing_ = false;
}

void Tween::Goto(float position, bool andPlay) {
    if (!active_ || RefuseNested("Goto")) return;
    auto keep = shared_from_this();
    double target = std::clamp(static_cast<double>(position), 0.0, FullDuration());
    // Going back means rewinding and playing forward again. With three 2 s loops at 5 s, Goto(3)
    // rewinds, plays out loop 0, firing OnStepComplete, and stops 1 s into loop 1.
    if (target < position_ && startupDone_) {
        RewindToStart();
        position_ = 0;
        loop_ = 0;
        complete_ = false;
    }
    delayElapsed_ = delay_;
    MoveTo(target);
    if (targetLost_) {
        KillNow(true);
        return;
    }
    playing_ = andPlay && !complete_;
}

float Tween::Duration(bool includeLoops) const {
    return static_cast<float>(includeLoops ? FullDuration() : CycleDuration());
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return static_cast<float>(position_);
    double cycle = CycleDuration();
    return static_cast<float>(complete_ ? cycle : position_ - loop_ * cycle);
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    double total = includeLoops ? FullDuration() : CycleDuration();
    // A tween of no length has no fraction to report, so it jumps from 0 to 1 on completion.
    if (!(total > 0)) return complete_ ? 1.0f : 0.0f;
    if (std::isinf(total)) return 0.0f;
    return static_cast<float>(Elapsed(includeLoops) / total);
}

double Tween::FullDuration() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return CycleDuration() * loops_;
}

bool Tween::AnyTargetLost() const {
    return hasTarget_ && !target_.Get();
}

Tween* Tween::Root() {
    Tween* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

const Tween* Tween::Root() const {
    const Tween* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

// Only the root counts, since a nested tween lives and dies with its outermost sequence.
bool Tween::Alive() const {
    const Tween* root = Root();
    return root->active_ && !root->targetLost_;
}

void Tween::MarkTargetLost() {
    Root()->targetLost_ = true;
}

void Tween::Fire(const TweenCallback& callback) {
    if (callback) Runtime::Guarded(nullptr, "tween callback", callback);
}

void Tween::KillNow(bool silently) {
    if (!active_) return;
    // Cleared before OnKill fires, so a Kill from inside that callback returns at once.
    active_ = false;
    playing_ = false;
    if (!silently) Fire(onKill_);
}

void Tween::MoveTo(double position) {
    if (!Alive()) return;
    if (!startupDone_) {
        // Flags are set before the calls they guard, so a callback that moves this tween does not
        // start it twice.
        startupDone_ = true;
        Startup();
        if (!Alive()) return;
    }
    if (!startFired_) {
        startFired_ = true;
        Fire(onStart_);
        if (!Alive()) return;
    }
    if (!playFired_ && !parent_) {
        playFired_ = true;
        Fire(onPlay_);
        if (!Alive()) return;
    }
    const double cycle = CycleDuration();
    const double full = FullDuration();
    // With three 1 s loops, 2.999995 already counts as complete and snaps to 3. Endless loops
    // never complete.
    const bool complete = loops_ >= 0 && position >= full - kEndEpsilon;
    int targetLoop = 0;
    double targetCycle = 0;
    if (complete) {
        position = full;
        // Dividing would give loop 3 of loops 0 to 2, so the end is placed at the close of the
        // last loop instead.
        targetLoop = loops_ - 1;
        targetCycle = cycle;
    } else if (cycle > 0) {
        position = std::max(0.0, position);
        targetLoop = static_cast<int>(std::floor(position / cycle));
        targetCycle = position - targetLoop * cycle;
    }
    int played = 0;
    // Each passed loop is put exactly at its end before the next begins. With 1 s loops, a step
    // from 0.9 to 2.2 ends loops 0 and 1, then lands 0.2 s into loop 2.
    while (loop_ < targetLoop) {
        ApplyCycle(loop_, cycle);
        if (!Alive()) return;
        ++loop_;
        Fire(onStepComplete_);
        if (!Alive()) return;
        BeginLoop(loop_);
        if (!Alive()) return;
        // Past the limit the remaining loops are skipped without their OnStepComplete.
        if (++played >= kMaxLoopsPerStep) {
            loop_ = targetLoop;
            BeginLoop(loop_);
        }
    }
    // Moving backwards puts each later loop back at its start and fires no step callbacks.
    while (loop_ > targetLoop) {
        ApplyCycle(loop_, 0);
        if (!Alive()) return;
        --loop_;
    }
    ApplyCycle(loop_, targetCycle);
    if (!Alive()) return;
    position_ = position;
    Fire(onUpdate_);
    // The callback may have killed, completed or moved this tween: then that call had the last word.
    if (!Alive() || position_ != position) return;
    // The loop above stops short of the last loop's end, so its OnStepComplete fires here. Setting
    // complete_ first keeps a nested Complete call from firing OnComplete again.
    if (complete && !complete_) {
        complete_ = true;
        Fire(onStepComplete_);
        if (!Alive()) return;
        Fire(onComplete_);
    } else if (!complete) {
        complete_ = false;
    }
}

void Tween::Advance(float deltaTime) {
    if (!active_ || !playing_ || complete_) return;
    auto keep = shared_from_this();
    if (targetLost_ || AnyTargetLost()) {
        KillNow(true);
        return;
    }
    double step = std::isfinite(deltaTime) ? std::max(0.0f, deltaTime) : 0.0;
    if (delayElapsed_ < delay_) {
        delayElapsed_ += static_cast<float>(step);
        if (delayElapsed_ < delay_ - kEndEpsilon) return;
        // Time beyond the delay goes into the tween: a 0.5 s delay with 0.4 s elapsed and a 0.3 s
        // frame leaves 0.2 s. The max covers a delay that ended within the epsilon, a little
        // short.
        step = std::max(0.0f, delayElapsed_ - delay_);
        delayElapsed_ = delay_;
    }
    MoveTo(position_ + step);
    if (targetLost_) {
        KillNow(true);
        return;
    }
    if (active_ && complete_) {
        if (autoKill_) {
            KillNow(false);
        } else {
            playing_ = false;
        }
    }
}

}  // namespace engine
