#pragma once
// The dice on show: the cup ("hand", trigger "throw") that shakes and lifts, and the three dice
// beneath it, each with its face in the animator parameter "num".
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class DiceAnimatorCtl : public engine::Behaviour {
  public:
    static inline const char* kTemplate = "Prefabs/Common/touzi";
    static inline const char* kStartTemplate = "Prefabs/Loading/StartTouzi";

    engine::Ref<engine::Animator> hand;
    engine::Ref<engine::GameObject> result;
    std::vector<engine::Ref<engine::Animator>> pointList;

    void Throw();
    // Hides the cup, shows the dice with these faces.
    void ShowResult(const std::vector<int>& faces);
    // The cup back over hidden dice.
    void Reset();
};
