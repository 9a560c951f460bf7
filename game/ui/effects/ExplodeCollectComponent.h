#pragma once
// The collect burst: copies of an icon (coins) burst out of a point, bob once and fly to a target,
// where they vanish. The pieces belong to `root` and end by themselves after kPieceLife seconds;
// destroying root during a burst takes them with it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"

class ExplodeCollectComponent : public engine::Behaviour {
  public:
    static constexpr float kStepTime = 0.3f;
    static constexpr float kPieceLife = 4 * kStepTime;

    engine::Ref<engine::GameObject> root;
    // The radius of the burst, in world units.
    float range = 0;

    // amount copies of go from startPosition to targetPosition (world positions); returns at once.
    void Explode(engine::GameObject* go, int amount, const engine::Vector3& startPosition,
                 const engine::Vector3& targetPosition);
};
