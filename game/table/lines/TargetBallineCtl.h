#pragma once
// The object-ball line (the match's targetBallLineCtl): from the ball the cue ball will hit along its
// departure, with a reflected segment off a cushion; it asks the cue for the pocket hint of that path.
// Disabled (by the AI duel) it draws nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/LineRenderer.h"

class TargetBallineCtl : public engine::Behaviour {
  public:
    float startWidth = 0;
    float endWidth = 0;
    engine::Color startColor;
    engine::Color endColor;
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::LineRenderer> reflexLine;
    bool hideLine = false;

    void Awake() override;

    // cueLine: the equipped cue's guide-line length (CueStats::Line), read once by the caller;
    // aimHit: the caller's aiming cast, which met the object ball at start.
    void SetPoints(const engine::Vector3& start, const engine::Vector3& end, float cueLine,
                   const engine::RaycastHit& aimHit);
    engine::Vector3 GetDire() const;
    void Clear();
    void EnableLine() { hideLine = false; }
    void DisableLine() { hideLine = true; }
};
