#pragma once
// The camera target group of the match's virtual camera: entry 0 is the camera's own target, entry
// 1 the ball the cue ball hit first (set on MainBallHitFirstBall, cleared at PowerEnd and ClearStage).
#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// The targets a group camera keeps in view, with their weights and radii.
class CameraTargetGroup : public engine::Behaviour {
  public:
    struct Target {
        engine::Ref<engine::Transform> target;
        float weight = 1;
        float radius = 1;
    };
    std::vector<Target> m_Targets;
};

class TargetGroupCtl : public engine::Behaviour {
  public:
    engine::Ref<CameraTargetGroup> ctg;

    void Awake() override;
    void OnDestroy() override;

  private:
    void OnMainBallHitFirstBall(const std::any& argument);
    void OnClear(const std::any&) { SetSecond(nullptr); }
    void SetSecond(engine::Transform* target);
};
