#pragma once
// Draws the particles of its particle system towards a UI element: each frame every live particle
// covers `speed` of its remaining way to the element's place as the table camera sees it.
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"

class MoveParticle : public engine::Behaviour {
  public:
    // The shift from the mapped target that lands the particles on the element.
    static inline const engine::Vector3 kTargetShift{-1.5f, 0, 3};

    engine::Ref<engine::Transform> targetTransform;
    float speed = 0.01f;
    engine::Vector3 targetPosition;
    engine::Ref<engine::ParticleSystem> particleSys;
    std::vector<engine::ParticleSystem::Particle> particles;

    void Awake() override;
    void Update() override;
    void Init(engine::Transform* target);
};
