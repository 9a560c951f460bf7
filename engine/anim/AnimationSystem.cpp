/*
 * Advances the enabled animators and then the particle systems by the frame's scaled or unscaled
 * time. Items enter and leave through Add and Remove, as Animator does when it is enabled and
 * disabled. Code run by a step may ask for such changes too, so they are queued while stepping_ is
 * set and replayed at the end of Step, which then drops references to destroyed items.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

template <typename T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    // An item listed twice would be advanced twice a frame.
    if (std::none_of(list.begin(), list.end(), [item](const Ref<T>& r) { return r.Get() == item; }))
        list.emplace_back(item);
}

template <typename T>
void RemoveItem(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
}

}  // namespace

// While the lists are stepped they are read in place: what is added or removed meanwhile is done
// in the same order once the step is over (items added then step from the next frame).
void AnimationSystem::Add(Animator* animator) {
    if (stepping_) return deferred_.push_back({animator, nullptr, true});
    AddOnce(animators_, animator);
}

void AnimationSystem::Remove(Animator* animator) {
    if (stepping_) return deferred_.push_back({animator, nullptr, false});
    RemoveItem(animators_, animator);
}

void AnimationSystem::Add(ParticleSystem* system) {
    if (stepping_) return deferred_.push_back({nullptr, system, true});
    AddOnce(particles_, system);
}

void AnimationSystem::Remove(ParticleSystem* system) {
    if (stepping_) return deferred_.push_back({nullptr, system, false});
    RemoveItem(particles_, system);
}

void AnimationSystem::Step() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    stepping_ = true;
    for (size_t i = 0, count = animators_.size(); i < count; ++i) {
        Animator* animator = animators_[i].Get();
        // A removal asked for during the step is still queued, so this test is what keeps an item
        // disabled a moment ago from being advanced.
        if (!animator || !animator->isActiveAndEnabled()) continue;
        const float dt = animator->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled;
        // With a frame time of 0.02 s and speed 1.5 the animator advances by 0.03 s.
        Runtime::Guarded(animator, "Animator", [&] { animator->Advance(dt * animator->speed); });
    }
    for (size_t i = 0, count = particles_.size(); i < count; ++i) {
        ParticleSystem* system = particles_[i].Get();
        if (!system || !system->isActiveAndEnabled()) continue;
        Runtime::Guarded(system, "ParticleSystem",
                         [&] { system->Advance(system->main.useUnscaledTime ? unscaled : scaled); });
    }
    stepping_ = false;
    // Order matters: an item disabled and enabled again within one step is removed, then added,
    // and so stays listed.
    for (const Deferred& change : std::exchange(deferred_, {})) {
        // Both references are empty when the item was destroyed after it was queued; the change is
        // then skipped.
        if (change.animator) {
            change.add ? AddOnce(animators_, change.animator.Get())
                       : RemoveItem(animators_, change.animator.Get());
        } else if (change.particles) {
            change.add ? AddOnce(particles_, change.particles.Get())
                       : RemoveItem(particles_, change.particles.Get());
        }
    }
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    std::erase_if(particles_, [](const Ref<ParticleSystem>& r) { return !r; });
}

}  // namespace engine
