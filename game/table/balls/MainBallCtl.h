#pragma once
// The cue ball's controller. During a shot it watches for the aim point: once the ball has come as
// far from where it was struck as the predicted first contact (the match's aim point), it is put
// exactly there and joins the ball layer. Its contacts report the first ball it meets
// (MainBallCrashFirstBall) instead of playing sounds; it carries the equipped trail.
#include <any>

#include "engine/core/GameObject.h"
#include "table/balls/BallCtlBase.h"

class TargetBallCtl;

class MainBallCtl : public BallCtlBase {
  public:
    static constexpr const char* kTrailFolder = "Effect/trailer/trailer";

    // The cue ball's position at the strike.
    engine::Vector3 initPos;
    // The aim point has been reached in this shot.
    bool isCollision = false;
    // The cue ball has touched a ball (never cleared for the life of the ball).
    bool isCrashTargetBall = false;
    engine::Ref<engine::GameObject> trailingEffect;
    // The first-ball event has been raised since the balls last stopped.
    bool flag = false;
    // The last value of AIFreeBall: the duel places the cue ball itself.
    bool isAIFreeBall = false;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Rebuilds the trail of the player's NowTrailingID (none for 0).
    void UpdateTrailing();

  private:
    void OnMainPower(const std::any&);
    void OnMainPowerEnd(const std::any&);
    void OnSetTrailing(const std::any&) { UpdateTrailing(); }
    void OnAllBallStop(const std::any&) { flag = false; }
    void OnAIFreeBall(const std::any& argument);
};
