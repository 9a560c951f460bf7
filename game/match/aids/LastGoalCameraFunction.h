#pragma once
// The last-ball slow motion of three-star stages. When the cue ball first touches a ball while one
// target ball is left, the game runs at a fifth of its speed in a perspective view until the shot is
// decided (the ball drops, the first ball struck meets a cushion, or the player skips); then normal
// speed, and at the rest the normal view. At each strike of the last ball it opens the camera
// position nearest the locking aid's aim point (the lowest index on a tie).
//
// SetSpeed is the one place that changes the game's speed: time scale n with a fixed step of
// 0.025 x n; back at scale 1 the fixed step is again the engine's configured one, so that every shot
// at normal speed runs on the same step. A stage cleared in slow motion returns to normal speed.
#include <any>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"

class BallCtlBase;

class LastGoalCameraFunction : public engine::Behaviour {
  public:
    static constexpr const char* kSpeedLineTemplate = "Prefabs/UIeffect/SpeedLing";
    static constexpr const char* kSpeedLineName = "SpeedLing";
    static constexpr float kSlowScale = 0.2f;
    static constexpr float kStepPerScale = 0.025f;

    bool isCollisionTargetBall = false;
    bool flag = false;
    bool is3DCamera = false;
    engine::Ref<engine::GameObject> speedLine;
    engine::Ref<BallCtlBase> targetBallCtl;
    std::vector<engine::Vector3> pointList;
    float min = 0;
    int nearest = 0;
    float scaleSpeed = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetSpeed(float n);
    // The index of the point nearest to target; the first of equally near ones.
    static int Nearest(const std::vector<engine::Vector3>& points, const engine::Vector3& target);
    // The six camera positions around the table.
    static std::vector<engine::Vector3> CameraPoints();

  private:
    void OnStart(const std::any&);
    void OnMainBallCrashFirstBall(const std::any&);
    void OnEndSlow(const std::any&) { flag = true; }
    void OnOpenSlowBall(const std::any& payload);
    void OnAllBallStop(const std::any&);
    void OnLastBallPower(const std::any& payload);
    void OnClearStage(const std::any&);
    static bool IsThreeStarStage();

    // The fixed step to return to at normal speed (taken when the speed first leaves 1).
    std::optional<float> configuredStep;
};
