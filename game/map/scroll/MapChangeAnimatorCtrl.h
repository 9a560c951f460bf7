#pragma once
// The crossing animation of a map scene ("Maps/StageCross/<name>"): when it is over it announces the
// scene change, to which the node map's pages answer.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

class MapChangeAnimatorCtrl : public engine::Behaviour {
  public:
    static constexpr float kDelay = 1.0f;

    // Seconds after it starts until the change is announced; 0 or less: only ChangeSceneDelay does.
    float time = 0;
    engine::Event<engine::GameObject*> sceneChange;

    void Start() override;
    void ChangeScene();
    // For an animation event: the change 1 s later.
    void ChangeSceneDelay();
};
