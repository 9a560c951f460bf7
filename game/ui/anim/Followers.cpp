/*
 * Small components that derive a scale, an alpha or a hit threshold from their public settings.
 */
#include "ui/anim/Followers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/graphics/Image.h"

void ParticleAutoScale::Awake() {
    particleSystems.clear();
    // Collected once, so systems added later are not scaled.
    for (engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        particleSystems.emplace_back(system);
}

void ParticleAutoScale::Apply() {
    // With x scale 0.5 and rate 2, every system gets 0.25; rate must not be 0.
    const float scale = transform()->localScale().x / rate;
    for (const auto& system : particleSystems)
        if (system) system->transform()->SetLocalScale(engine::Vector3::one * scale);
}

void ImageAlphaCtl::Update() {
    // With b 0 and a 1, alpha is 0 at normal speed and 0.8 at time scale 0.2.
    if (cg) cg->SetAlpha(b + a * (1 - engine::Time::timeScale()));
}

void IrregulaButton::Awake() {
    if (auto* image = GetComponent<engine::ui::Image>()) image->alphaHitTestMinimumThreshold = alpahThreshold;
}
