#pragma once
// The miss feedback: a chalk flies from the life counter while the cue swings away and back. Its
// listening is switched with the pocket events, and both switches subscribe nothing, so nothing in
// the match plays it yet; PlayMiss is the whole animation for when it is connected.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/math/Math.h"

class MissManager : public engine::Behaviour {
  public:
    static constexpr float kSwingTime = 0.5f;
    static constexpr float kSwingPause = 1.0f;
    static constexpr float kMaskTime = 2.0f;
    static constexpr float kChalkTime = 1.5f;
    static constexpr float kFilmTime = 1.0f;
    static constexpr float kChalkHeight = 1.0f;

    engine::Vector3 ogPosition;
    engine::Vector3 ogRotation;
    engine::Vector3 ogLocalScale;
    bool willShow = false;
    bool willAddBall = false;
    bool isRegret = false;
    engine::Ref<engine::GameObject> chalk;
    // A cover over the screen during the animation.
    engine::Ref<engine::GameObject> mask;
    // A full-screen old-film look that a regret switches on for a second.
    engine::Ref<engine::Behaviour> oldFilmEffect;

    void StartListener() {}
    void ClearListener() {}

    void OnMainBallIntoBag(const std::any&) { willAddBall = true; }
    void OnHitBallAnError(const std::any&);
    void OnRegretBall(const std::any& payload);
    void OnPowerEnd(const std::any&) {}

    void PlayMiss();
    void CloseEffect();

  private:
    engine::Routine AfterMiss();
};
