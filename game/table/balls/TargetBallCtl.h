#pragma once
// The controller of every ball but the cue ball, with the highlight the AI duel shows on the balls
// a player may pot ("Effect/BallBuff/myBall").
#include "engine/core/GameObject.h"
#include "engine/core/math/Math.h"
#include "table/balls/BallCtlBase.h"

class TargetBallCtl : public BallCtlBase {
  public:
    static constexpr const char* kEffectTemplate = "Effect/BallBuff/myBall";

    bool isShowTragetEffetct = true;
    engine::Ref<engine::GameObject> targetEffect;
    engine::Quaternion initQuaternion = engine::Quaternion::identity;

    // Makes the highlight the first time, then shows it unturned by the ball's spin.
    void ShowTargetEffect();
    void HideTargetEffect();
    void DestoryTargetEffect();
};
