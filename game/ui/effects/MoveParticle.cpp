/*
 * Init maps a UI element's position once into the particle system's local space, and Update then
 * blends the live particles towards that fixed point.
 */
#include "ui/effects/MoveParticle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "ui/PositionTranslater.h"
#include "ui/ResMgr.h"

void MoveParticle::Awake() {
    particleSys = GetComponent<engine::ParticleSystem>();
}

void MoveParticle::Init(engine::Transform* target) {
    if (!particleSys) particleSys = GetComponent<engine::ParticleSystem>();
    if (!particleSys || !target) return;
    targetTransform = target;
    if (auto* collider = target->GetComponent<engine::Collider>())
        particleSys->trigger.SetCollider(0, collider);
    // Sized to the system's maximum, so GetParticles in Update has room for all live particles; a
    // negative maximum counts as 0.
    particles.assign(static_cast<size_t>(std::max(particleSys->main.maxParticles, 0)), {});
    engine::Vector3 world = target->position();
    if (ResMgr* res = ResMgr::Instance(); res && res->UICamera && res->MainCamera)
        world =
            PositionTranslater().CalculateWorldPosition(res->UICamera.Get(), world, res->MainCamera.Get());
    targetPosition = particleSys->transform()->InverseTransformPoint(world) + kTargetShift;
}

void MoveParticle::Update() {
    if (!targetTransform || !particleSys) return;
    const int count = particleSys->GetParticles(particles.data(), static_cast<int>(particles.size()));
    for (int i = 0; i < count; ++i) {
        auto& particle = particles[static_cast<size_t>(i)];
        // The share is taken per frame, so particles slow down as they near the target: at 0.01,
        // about 37% of the way is left after 100 frames.
        particle.position = engine::Vector3::Lerp(particle.position, targetPosition, speed);
    }
    particleSys->SetParticles(particles, count);
}
