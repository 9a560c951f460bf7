#pragma once
// The tangent line: a short line from beside the ghost ball showing where the cue ball deflects
// after hitting the object ball, on the side the cut sends it. Redrawn on every aim change
// (SetPowerDire), off from the shot until the next aim.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"

class LineCtl;
class TargetBallineCtl;

class MainBallLineCtl : public engine::Behaviour {
  public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<LineCtl> aimLine;
    engine::Ref<TargetBallineCtl> targetLineCtl;

    void Awake() override;
    void OnDestroy() override;
    void Recompute();
    // -1, 0 or +1: which side of the object ball's line the cue ball leaves on, from the angle (0 to
    // 360) between the aim line and the object-ball line.
    static int Side(float angle);

  private:
    void OnSetPowerDire(const std::any&) { Recompute(); }
    void OnOff(const std::any&);
    void OnRemovePoints(const std::any&);
};
