#pragma once
// One zone of a ring target: a flat sprite whose bounds give the zone's radius. Every frame it tests
// whether the watched object (the cue ball) is inside and announces the crossings of its edge.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/render/SpriteRenderer.h"

class RingRadius : public engine::Behaviour {
  public:
    // 0 the centre, 1 the middle band, 2 the outer band.
    int index = 0;
    engine::Ref<engine::SpriteRenderer> sp;
    engine::Ref<engine::GameObject> target;
    bool isInSide = false;
    // With the zone's index.
    engine::Event<int> onTargetIn;
    engine::Event<int> onTargetOut;

    RingRadius() = default;
    // A copy listens to nobody: its ring subscribes again when it wakes.
    RingRadius(const RingRadius& other) : engine::Behaviour(other), index(other.index) {}

    void Awake() override;
    void Start() override;
    void Update() override;

    float Radius() const { return radius; }
    // The point lies within the radius of the zone's centre (on the edge counts as inside).
    bool ContainPoint(const engine::Vector3& point) const;

  private:
    void UpdateRadius();

    float radius = 0;
};
