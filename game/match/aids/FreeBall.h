#pragma once
// The cue ball's drag handle for a free ball: a flag to touch, placement held to the free-ball area
// (x within 14.4, z within 6.8 of the centre), and the ball kept unturned while it is dragged.
#include "engine/core/math/Math.h"
#include "match/aids/EditorBall.h"

class FreeBall : public EditorBall {
  public:
    static constexpr const char* kFlagTemplate = "Prefabs/BagEvent/FreeBallFlag";

    static constexpr float kHalfX = 14.4f;
    static constexpr float kHalfZ = 6.8f;

    float xMin = -kHalfX;
    float xMax = kHalfX;
    float zMin = -kHalfZ;
    float zMax = kHalfZ;
    engine::Quaternion rotation = engine::Quaternion::identity;

    void Update() override;

    engine::Vector3 OnPositionUpdate(const engine::Vector3& nextPos) override;
    // On the table plane, inside the free-ball area.
    static engine::Vector3 ClampToArea(const engine::Vector3& point);

  protected:
    engine::GameObject* AttachCollider(engine::GameObject& ball) override;
    void OnBeginDrag() override;
};
