#pragma once
// Steps the enabled animators and particle systems of one Runtime once per frame
// (FramePhase::Tweens: after routines and timed calls, before LateUpdate).
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeLocal.h"

namespace engine {

class Animator;
class ParticleSystem;

class AnimationSystem {
  public:
    static constexpr FramePhase kPhase = FramePhase::Tweens;

    explicit AnimationSystem(Runtime& runtime) {}
    static AnimationSystem& Current() { return RuntimeLocal<AnimationSystem>::Get(); }
    static AnimationSystem* Find() { return RuntimeLocal<AnimationSystem>::Find(); }

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    void Step();

  private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<ParticleSystem>> particles_;
    // Adds and removals asked for during Step, done after it.
    struct Deferred {
        Ref<Animator> animator;
        Ref<ParticleSystem> particles;
        bool add;
    };
    std::vector<Deferred> deferred_;
    bool stepping_ = false;
};

}  // namespace engine
