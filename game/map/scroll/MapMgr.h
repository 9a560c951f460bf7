#pragma once
// The next and previous scene buttons of the map: the player's scene moves by one within scenes 1 to
// 21 and up to the last unlocked scene, and the crossing animation of the new scene plays (turned a
// half turn when going back).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class MapMgr : public engine::Behaviour {
  public:
    // Above this scene id there is no next scene.
    static constexpr int kLastSceneId = 20;
    static constexpr int kFirstSceneId = 1;

    engine::Ref<engine::Transform> parentTransform;

    void OpenNextScene();
    // Refused below scene 1 with the tip of the upper bound.
    void OpenAgoScene();

  private:
    void PlayCrossing(int sceneId);
};
