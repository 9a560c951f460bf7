#pragma once
// Shortens the end of every roll: while a ball slows down below 15 units/s (or 60 rad/s spinning),
// every 0.18 s of such slowing it schedules a damping step 0.1 s later that cuts the velocity (or
// angular velocity) by a band factor; once both are nearly zero it puts the body to sleep 0.1 s later
// if they still are. The engine's physics alone would let balls creep on for a long time.
//
// The delays run on fixed steps, not on frames, and every strike starts the bookkeeping afresh: the
// same shot from the same table then damps in the same physics steps, however the frames fall.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

class BallAttenuationCtl : public engine::Behaviour {
  public:
    static constexpr float speedAttenuation = 15;
    static constexpr float rotateAttenuation = 60;
    static constexpr float SpeedStopDiff = 0.01f;
    static constexpr float RotateStopDiff = 0.4f;
    // Slowing time that schedules a damping step, and the delays of damping and sleep.
    static constexpr float kAccumulation = 0.18f;
    static constexpr float kDampingDelay = 0.1f;
    static constexpr float kSleepDelay = 0.1f;

    engine::Ref<engine::Rigidbody> rgd;
    float lastSpeed = 0;
    float lastRotate = 0;
    float speedTime = 0;
    float rotateTime = 0;

    void Awake() override;
    void FixedUpdate() override;

    void SpeedAttenuationCtl();
    void RotateAttenuationCtl();
    void RgdSleep();
    // |v|^2 <= 0.01 and |w| <= 0.4.
    bool CheckStopCond() const;
    // Forgets the slowing seen so far and every damping or sleep still due (at each strike).
    void Restart();
    // A call of that member is due in a later fixed step.
    bool IsDue(void (BallAttenuationCtl::*call)()) const;
    bool IsDue() const { return !due.empty(); }

  private:
    struct Due {
        float remaining;
        void (BallAttenuationCtl::*call)();
    };
    void After(float seconds, void (BallAttenuationCtl::*call)());
    void RunDue();
    // One of the two parts (linear, angular) of a physics step.
    // `stopped`: the step's StopCond; a slowing ball that meets it is put to sleep a little later.
    void Track(float value, float threshold, float& last, float& slowingTime,
               void (BallAttenuationCtl::*damping)(), bool stopped);
    static bool StopCond(const engine::Vector3& velocity, const engine::Vector3& angularVelocity);

    std::vector<Due> due;
    // The calls falling due in this step (kept to reuse its storage).
    std::vector<Due> ready_;
};
