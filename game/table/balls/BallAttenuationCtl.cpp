#include "table/balls/BallAttenuationCtl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void BallAttenuationCtl::Awake() {
    rgd = GetComponent<engine::Rigidbody>();
}

void BallAttenuationCtl::FixedUpdate() {
    RunDue();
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
                After(kDampingDelay, damping);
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
    if (CheckStopCond()) After(kSleepDelay, &BallAttenuationCtl::RgdSleep);
}

void BallAttenuationCtl::Restart() {
    lastSpeed = 0;
    lastRotate = 0;
    speedTime = 0;
    rotateTime = 0;
    due.clear();
}

bool BallAttenuationCtl::IsDue(void (BallAttenuationCtl::*call)()) const {
    for (const Due& entry : due)
        if (entry.call == call) return true;
    return false;
}

void BallAttenuationCtl::After(float seconds, void (BallAttenuationCtl::*call)()) {
    due.push_back({seconds, call});
}

void BallAttenuationCtl::RunDue() {
    // Half a step of slack: a delay of whole steps falls due in its last step despite rounding.
    if (due.empty()) return;
    const float step = engine::Time::fixedDeltaTime();
    std::vector<Due> ready;
    for (Due& entry : due)
        entry.remaining -= step;
    for (auto it = due.begin(); it != due.end();) {
        if (it->remaining <= step * 0.5f) {
            ready.push_back(*it);
            it = due.erase(it);
        } else {
            ++it;
        }
    }
    for (const Due& entry : ready)
        (this->*entry.call)();
}
