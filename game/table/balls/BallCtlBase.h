#pragma once
// The controller of one ball (templates "Prefabs/Ball/Ball_<number>"): binds the ball's stage
// record and places the ball from it, tells every physics step whether the ball still moves (the
// rest test the match's all-stopped test asks through IsSleep), records what the ball touches during
// a shot, plays the collision sounds, raises the contact events and runs the pocket drop. The cue
// ball's controller is MainBallCtl, every other ball's TargetBallCtl.
//
// Rest test: the ball counts as moving in a physics step when the magnitude of its position vector,
// or of its rotation's Euler-angle vector (degrees), changed by more than 0.02 or 0.1 since the step
// before (magnitudes, not the displacement: a ball circling the origin without turning is quiet);
// after 30 quiet steps in a row a moving ball rests. Only while the match's state is Active.
#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/WholeDefine.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/math/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "stages/config/Ball.h"
#include "ui/AudioIds.h"

class BagCtl;
class BallFollowCtl;

class BallCtlBase : public engine::Behaviour {
  public:
    enum class State {
        Wait = 0,    // at rest
        Active = 1,  // moving
    };

    static constexpr float kMoveThreshold = 0.02f;
    static constexpr float kRotateThreshold = 0.1f;
    static constexpr int kQuietSteps = 30;
    // The follow marker stands this far below the ball's centre.
    static constexpr float kFollowDrop = 0.42f;
    static constexpr const char* kFollowTemplate = "Prefabs/Ball/BallFollowCtl";

    engine::Ref<engine::Rigidbody> rgd;
    State state = State::Wait;
    // What the ball touched in the current shot, in order (balls with repeats, cushions, both).
    std::vector<engine::Ref<BallCtlBase>> CollisionBallList;
    std::vector<engine::Ref<engine::GameObject>> CollisionEdgeList;
    std::vector<engine::Ref<engine::GameObject>> CollisionBallAndEdgeList;
    engine::Vector3 lastPos;
    engine::Quaternion lastRotate = engine::Quaternion::identity;
    int interval = 0;
    // The parent a BossBallsPreview asked for the follow marker (flag: asked, not yet used).
    engine::Ref<engine::Transform> Obstacles_transform;
    bool flag = false;

    // The bound record (null after Hide).
    const std::shared_ptr<::Ball>& Ball() const { return ball_; }
    ::BallFollowCtl* BallFollowCtl() const { return followCtl_.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // Binds the record, places and turns the ball from it, puts a potted ball on the potted layer
    // and makes the follow marker.
    virtual void Init(std::shared_ptr<::Ball> ball);
    // Stores the point in the record and moves the ball (object and body) there. A point that is not
    // finite is stored but leaves the ball where it is (logged).
    void SetPos(const WholeDefine::Point3& point);
    void SetRotate(const WholeDefine::Point3& euler);
    // At rest, or potted.
    virtual bool IsSleep() const;
    // Zeroes the body's velocities, unless the ball is on layer 0.
    void Sleep();
    // Deactivates the ball, stops it and unbinds its record.
    virtual void Hide();
    // A ball that a pocket takes outside a shot: deactivated and stopped; its record stays bound and
    // an object ball's is marked potted.
    void HideOutsideShot();
    // Starts the pocket drop towards the pocket's intoPos.
    virtual void IntoBag(BagCtl* bag);
    void ClearCollisionInfo();

    // "collide_08" for the softest contacts (squared speed below 50) up to "collide_01" (350 and up).
    static SE CollisionSE(float sqrSpeed);
    // "inpocket_01" up to "inpocket_07" (squared speed 300 and up).
    static SE IntoBagSE(float sqrSpeed);
    // Seconds the pocket drop takes to reach the pocket point: 0.5 / speed, at most 0.5.
    static float DropTime(float speed);

    void OnCollisionEnter(const engine::Collision& collision) override;

  protected:
    static void PlaySE(SE se);
    void RestTest();

  private:
    // The magnitude of the rotation's Euler angles. The rest test may ask about a rotation twice
    // (as this step's and as the next step's last one): the last answer is kept.
    float EulerMagnitude(const engine::Quaternion& rotation);
    void OnPower(const std::any&);
    void OnPowerEnd(const std::any&);
    void OnBossBallsPreview(const std::any& argument);
    void Deactivate();
    void CreateFollowMarker();
    engine::Routine IntoBagRoutine(engine::Ref<BagCtl> bag);

    std::shared_ptr<::Ball> ball_;
    engine::Ref<::BallFollowCtl> followCtl_;
    engine::Quaternion eulerOf_;
    float eulerMagnitude_ = 0;
    bool hasEuler_ = false;
    // The transform's world stamp when lastPos and lastRotate were taken (0: never).
    std::uint64_t lastStamp_ = 0;
};
