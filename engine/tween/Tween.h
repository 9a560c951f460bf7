#pragma once
// Tweens: values driven over time along an easing curve.
//
// A tween starts playing when it is created: its first step is the next tween step of the frame
// loop (FramePhase::Tweens, after routines and timed calls), on scaled time unless SetUpdate(true)
// asks for unscaled time. Start values are read when the tween starts (after its delay). When it
// completes it fires OnComplete and, with auto-kill (the default), is discarded. A tween whose
// target has been destroyed is killed silently: no callback runs and nothing is logged.
//
// Options are set right after creation and chain:
//   engine::TweenMove(transform, target, 0.5f)->SetEase(engine::Ease::Linear)->OnComplete(done);
// A tween that names no ease uses out-quad (sequences: linear).
//
// Handles are shared pointers; a handle to a finished or killed tween stays valid and reads
// IsActive() false, so `tw->Kill()` on an old handle is harmless.
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {

enum class LoopType {
    Restart,      // every loop plays from the start
    Yoyo,         // odd loops play backwards
    Incremental,  // every loop continues from where the previous one ended
};

class Tween;
class Tweener;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using TweenerPtr = std::shared_ptr<Tweener>;
using SequencePtr = std::shared_ptr<Sequence>;
using TweenCallback = std::function<void()>;

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // Options (chainable; see TweenOf for the same calls returning the concrete type).
    TweenPtr SetEase(Ease ease, float overshootOrAmplitude = Easing::kDefaultOvershoot, float period = 0);
    TweenPtr SetDelay(float seconds);
    // count -1 loops forever; 0 is taken as 1.
    TweenPtr SetLoops(int count, LoopType type = LoopType::Restart);
    // End values are offsets from the start values.
    TweenPtr SetRelative(bool relative = true);
    TweenPtr SetId(TweenId id);
    // The object this tween belongs to: killed with it, found by Tweens::KillTarget.
    TweenPtr SetTarget(Object* target);
    // true: unscaled time (ignores Time::timeScale).
    TweenPtr SetUpdate(bool unscaledTime);
    TweenPtr SetAutoKill(bool autoKill);
    TweenPtr OnStart(TweenCallback callback);
    TweenPtr OnPlay(TweenCallback callback);
    TweenPtr OnUpdate(TweenCallback callback);
    TweenPtr OnStepComplete(TweenCallback callback);
    TweenPtr OnComplete(TweenCallback callback);
    TweenPtr OnKill(TweenCallback callback);

    // Control. A tween inside a sequence is driven by it: these calls on it are refused.
    // Kill with complete: first jump to the end (firing OnComplete), then kill.
    void Kill(bool complete = false);
    // Jumps to the end and fires OnComplete (once); no effect on endless loops.
    void Complete();
    void Pause();
    void Play();
    void TogglePause();
    // Back to the start values and playing again (the delay too, unless told otherwise).
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind();
    // Jumps to `position` seconds (loops included), paused unless andPlay.
    void Goto(float position, bool andPlay = false);

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && playing_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsNested() const { return parent_ != nullptr; }
    // One loop, or all loops (infinity for endless ones); the delay is not included.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const { return loop_ + (complete_ ? 1 : 0); }
    float Delay() const { return delay_; }
    int Loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    Ease ease() const { return ease_; }
    const TweenId& id() const { return id_; }
    Object* target() const { return target_.Get(); }
    bool isRelative() const { return relative_; }
    bool isUnscaled() const { return unscaled_; }
    bool autoKill() const { return autoKill_; }

  protected:
    explicit Tween(Ease defaultEase) : ease_(defaultEase) {}

    // Reads the start values (once, when the tween first starts).
    virtual void Startup() {}
    // Puts the values where they are at `cyclePosition` seconds into loop number `loop`.
    virtual void ApplyCycle(int loop, double cyclePosition) = 0;
    // A new loop begins (after `loop - 1` ended).
    virtual void BeginLoop(int loop) {}
    // Back to the state before the first step (start values put back).
    virtual void RewindToStart() = 0;
    virtual bool AnyTargetLost() const;
    virtual double CycleDuration() const = 0;

    double FullDuration() const;
    // Moves to `position` seconds (loops included, delay excluded), firing the callbacks on the way.
    void MoveTo(double position);
    bool Alive() const;
    void MarkTargetLost();
    Tween* Root();
    const Tween* Root() const;
    void Fire(const TweenCallback& callback);
    void KillNow(bool silently);
    bool RefuseNested(const char* what) const;

    // Options.
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_;
    float overshoot_ = Easing::kDefaultOvershoot;
    float period_ = 0;
    bool relative_ = false;
    bool unscaled_ = false;
    bool autoKill_ = true;
    TweenId id_;
    Ref<Object> target_;
    bool hasTarget_ = false;
    TweenCallback onStart_, onPlay_, onUpdate_, onStepComplete_, onComplete_, onKill_;

    // State.
    Tween* parent_ = nullptr;
    bool active_ = true;
    bool playing_ = true;
    bool startupDone_ = false;
    bool startFired_ = false;
    bool playFired_ = false;
    bool complete_ = false;
    bool targetLost_ = false;
    float delayElapsed_ = 0;
    double position_ = 0;
    int loop_ = 0;

  private:
    friend class Sequence;
    friend class TweenManager;
    // One frame's step of a top-level tween.
    void Advance(float deltaTime);
};

// The chainable options again, returning the concrete tween type.
template <typename Self>
class TweenOf : public Tween {
  public:
    std::shared_ptr<Self> SetEase(Ease ease, float overshootOrAmplitude = Easing::kDefaultOvershoot,
                                  float period = 0) {
        Tween::SetEase(ease, overshootOrAmplitude, period);
        return This();
    }
    std::shared_ptr<Self> SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return This();
    }
    std::shared_ptr<Self> SetLoops(int count, LoopType type = LoopType::Restart) {
        Tween::SetLoops(count, type);
        return This();
    }
    std::shared_ptr<Self> SetRelative(bool relative = true) {
        Tween::SetRelative(relative);
        return This();
    }
    std::shared_ptr<Self> SetId(TweenId id) {
        Tween::SetId(std::move(id));
        return This();
    }
    std::shared_ptr<Self> SetTarget(Object* target) {
        Tween::SetTarget(target);
        return This();
    }
    std::shared_ptr<Self> SetUpdate(bool unscaledTime) {
        Tween::SetUpdate(unscaledTime);
        return This();
    }
    std::shared_ptr<Self> SetAutoKill(bool autoKill) {
        Tween::SetAutoKill(autoKill);
        return This();
    }
    std::shared_ptr<Self> OnStart(TweenCallback callback) {
        Tween::OnStart(std::move(callback));
        return This();
    }
    std::shared_ptr<Self> OnPlay(TweenCallback callback) {
        Tween::OnPlay(std::move(callback));
        return This();
    }
    std::shared_ptr<Self> OnUpdate(TweenCallback callback) {
        Tween::OnUpdate(std::move(callback));
        return This();
    }
    std::shared_ptr<Self> OnStepComplete(TweenCallback callback) {
        Tween::OnStepComplete(std::move(callback));
        return This();
    }
    std::shared_ptr<Self> OnComplete(TweenCallback callback) {
        Tween::OnComplete(std::move(callback));
        return This();
    }
    std::shared_ptr<Self> OnKill(TweenCallback callback) {
        Tween::OnKill(std::move(callback));
        return This();
    }

  protected:
    using Tween::Tween;
    std::shared_ptr<Self> This() { return std::static_pointer_cast<Self>(shared_from_this()); }
};

}  // namespace engine
