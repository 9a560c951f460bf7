/*
 * Damps a slowing ball in steps and finally puts its body to sleep. Each fixed step runs the calls
 * that are due, then passes linear and angular speed to Track, which compares them with the
 * previous step and queues new calls. The queued calls read the body again when they run, because
 * its motion may have changed since.
 */
#include "table/balls/BallAttenuationCtl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void BallAttenuationCtl::Awake() {
    rgd = GetComponent<engine::Rigidbody>();
}

void BallAttenuationCtl::FixedUpdate() {
    RunDue();
    const engine::Rigidbody* body = rgd.Get();
    if (!body) return;
    // Read once: scheduling in between changes neither velocity.
    const engine::Vector3 v = body->velocity();
    const engine::Vector3 w = body->angularVelocity();
    const bool stopped = StopCond(v, w);
    Track(v.magnitude(), speedAttenuation, lastSpeed, speedTime, &BallAttenuationCtl::SpeedAttenuationCtl,
          stopped);
    Track(w.magnitude(), rotateAttenuation, lastRotate, rotateTime, &BallAttenuationCtl::RotateAttenuationCtl,
          stopped);
}

void BallAttenuationCtl::Track(float value, float threshold, float& last, float& slowingTime,
                               void (BallAttenuationCtl::*damping)(), bool stopped) {
    // A step without slowing adds no time, but it keeps what has been gathered so far.
    if (value > 0 && value < last) {
        if (value <= threshold) {
            slowingTime += engine::Time::fixedDeltaTime();
            // With a step of 0.02 s this takes nine or ten slowing steps, depending on rounding.
            if (slowingTime > kAccumulation) {
                slowingTime = 0;
                After(kDampingDelay, damping);
            }
        }
        // Both Track calls can queue this, step after step, so several sleeps may be pending at
        // once.
        if (stopped) After(kSleepDelay, &BallAttenuationCtl::RgdSleep);
    }
    last = value;
}

void BallAttenuationCtl::SpeedAttenuationCtl() {
    if (!rgd) return;
    const engine::Vector3 v = rgd->velocity();
    const float q = v.sqrMagnitude();
    // q is the squared speed: a speed of 0.5 gives 0.25 and drops to 0.09, a speed of 3 gives 9
    // and drops to 1.8.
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
    // Unlike the linear bands, these use the plain magnitude: 4 rad/s becomes 0.72 and 20 rad/s
    // becomes 12.
    if (a <= 5) {
        rgd->SetAngularVelocity(w * 0.18f);
    } else if (a <= rotateAttenuation) {
        rgd->SetAngularVelocity(w * 0.6f);
    }
}

void BallAttenuationCtl::RgdSleep() {
    // Tested again because another ball may have struck this one during the delay.
    if (rgd && CheckStopCond()) rgd->Sleep();
}

bool BallAttenuationCtl::CheckStopCond() const {
    const engine::Rigidbody* body = rgd.Get();
    return body && StopCond(body->velocity(), body->angularVelocity());
}

bool BallAttenuationCtl::StopCond(const engine::Vector3& velocity, const engine::Vector3& angularVelocity) {
    return velocity.sqrMagnitude() <= SpeedStopDiff && angularVelocity.magnitude() <= RotateStopDiff;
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
    ready_.clear();
    size_t kept = 0;
    for (Due& entry : due) {
        entry.remaining -= step;
        // With a step of 0.02 s, a delay of 0.1 s runs on the fifth countdown, when the remainder
        // is about zero and within the 0.01 s slack.
        if (entry.remaining <= step * 0.5f) {
            ready_.push_back(entry);
        } else {
            // Entries still waiting move to the front in their old order, and resize then cuts off
            // the rest.
            due[kept++] = entry;
        }
    }
    due.resize(kept);
    // The calls neither schedule nor run due calls, so ready_ stays as it is while they run.
    for (const Due& entry : ready_)
        (this->*entry.call)();
}
