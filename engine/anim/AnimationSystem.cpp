#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

template <typename T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    if (std::none_of(list.begin(), list.end(), [item](const Ref<T>& r) { return r.Get() == item; }))
        list.emplace_back(item);
}

template <typename T>
void RemoveItem(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
}

}  // namespace

void AnimationSystem::Add(Animator* animator) {
    AddOnce(animators_, animator);
}

void AnimationSystem::Remove(Animator* animator) {
    RemoveItem(animators_, animator);
}

void AnimationSystem::Add(ParticleSystem* system) {
    AddOnce(particles_, system);
}

void AnimationSystem::Remove(ParticleSystem* system) {
    RemoveItem(particles_, system);
}

void AnimationSystem::Step() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    auto animators = animators_;
    for (const Ref<Animator>& ref : animators) {
        Animator* animator = ref.Get();
        if (!animator || !animator->isActiveAndEnabled()) continue;
        const float dt = animator->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled;
        Runtime::Guarded(animator, "Animator", [&] { animator->Advance(dt * animator->speed); });
    }
    auto particles = particles_;
    for (const Ref<ParticleSystem>& ref : particles) {
        ParticleSystem* system = ref.Get();
        if (!system || !system->isActiveAndEnabled()) continue;
        Runtime::Guarded(system, "ParticleSystem",
                         [&] { system->Advance(system->main.useUnscaledTime ? unscaled : scaled); });
    }
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    std::erase_if(particles_, [](const Ref<ParticleSystem>& r) { return !r; });
}

}  // namespace engine
