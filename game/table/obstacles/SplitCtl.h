#pragma once
// A split pad: an object ball that rolls onto it leaves at twice its speed (at most 85) in the same
// direction, taken 0.05 s after it entered. The cue ball passes unchanged. Every entering ball has
// its own pending boost, so two balls entering close together are each boosted once.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"

namespace engine {
class Collider;
}

// On a split obstacle's root: the effect shown while the pad fires.
class SplitAnimCtl : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> StartAnim;
};

// On the trigger part of a split obstacle (a child of the root).
class SplitCtl : public engine::Behaviour {
  public:
    static constexpr float kBoostDelay = 0.05f;
    static constexpr float kMaxSpeed = 85.0f;
    static constexpr float kAnimTime = 1.0f;

    // One entered ball waiting for its boost: where it stood at the first physics step after it
    // entered (flag: not yet recorded).
    struct PendingBoost {
        uint64_t id = 0;
        engine::Ref<engine::Collider> TargetBalls;
        engine::Vector3 EndPoint;
        bool flag = true;
    };
    std::vector<PendingBoost> pending;

    void OnTriggerEnter(engine::Collider* other) override;
    void FixedUpdate() override;
    void CloseAnim();

    // The boosted velocity: twice as fast, at most kMaxSpeed.
    static engine::Vector3 Boosted(const engine::Vector3& velocity);

  private:
    void SetPower(uint64_t id);
    uint64_t nextId_ = 1;
};
