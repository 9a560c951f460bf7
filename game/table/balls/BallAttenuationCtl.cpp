#include "table/balls/BallAttenuationCtl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void BallAttenuationCtl::Awake() {
    rgd = GetComponent<engine::Rigidbody>();
}

void BallAttenuationCtl::FixedUpdate() {
    if (!rgd) return;
    Track(rgd->velocity().magnitude(), speedAttenuation, lastSpeed, speedTime,
          &BallAttenuationCtl::SpeedAttenuationCtl);
    Track(rgd->angularVelocity().magnitude(), rotateAttenuation, lastRotate, rotateTime,
          &BallAttenuationCtl::RotateAttenuationCtl);
}

void BallAttenuationCtl::Track(float value, float threshold, float& last, float& slowingTime,
                               void (BallAttenuationCtl::*damping)()) {
    if (value > 0 && value < last) {
        if (value <= threshold) {
            slowingTime += engine::Time::fixedDeltaTime();
            if (slowingTime > kAccumulation) {
                slowingTime = 0;
                Invoke(damping, kDampingDelay);
            }
        }
        CheckRest();
    }
    last = value;
}

void BallAttenuationCtl::SpeedAttenuationCtl() {
    if (!rgd) return;
    const engine::Vector3 v = rgd->velocity();
    const float q = v.sqrMagnitude();
    if (q <= 0.5f) {
        rgd->SetVelocity(v * 0.18f);
    } else if (q <= 15) {
        rgd->SetVelocity(v * 0.6f);
    }
}

void BallAttenuationCtl::RotateAttenuationCtl() {
    if (!rgd) return;
    const engine::Vector3 w = rgd->angularVelocity();
    const float a = w.magnitude();
    if (a <= 5) {
        rgd->SetAngularVelocity(w * 0.18f);
    } else if (a <= rotateAttenuation) {
        rgd->SetAngularVelocity(w * 0.6f);
    }
}

void BallAttenuationCtl::RgdSleep() {
    if (rgd && CheckStopCond()) rgd->Sleep();
}

bool BallAttenuationCtl::CheckStopCond() const {
    if (!rgd) return false;
    return rgd->velocity().sqrMagnitude() <= SpeedStopDiff &&
           rgd->angularVelocity().magnitude() <= RotateStopDiff;
}

void BallAttenuationCtl::CheckRest() {
    if (CheckStopCond()) Invoke(&BallAttenuationCtl::RgdSleep, kSleepDelay);
}
