#pragma once
// Chalk pieces that fly one by one to a counter and raise its shown value as each arrives; the
// object destroys itself when the last one is done. Nothing in the match starts it; a frame that
// animates a gain of several units may.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/math/Math.h"
#include "engine/ui/graphics/Text.h"

class ChalkAimation : public engine::Behaviour {
  public:
    static constexpr float kStartDelay = 0.1f;
    static constexpr float kFadeIn = 0.3f;
    static constexpr float kMoveDelay = 0.15f;
    static constexpr float kMoveTime = 1.0f;
    static constexpr float kNextPiece = 0.2f;
    static constexpr float kEndDelay = 0.8f;

    // One flying chalk image.
    engine::Ref<engine::GameObject> chalkTemplate;

    // Shows the lives less count in targetText, then flies count pieces to flyPos (a world point).
    void Play(int count, engine::ui::Text* targetText, engine::Vector3 flyPos);

  private:
    engine::Routine PlayRoutine(int count, engine::Ref<engine::ui::Text> targetText, engine::Vector3 flyPos);
};
