/*
 * Holds Vector3's text output and its damping step, which follows the 2D method on three
 * components.
 */
#include "engine/core/math/Vector3.h"

namespace engine {

std::string Vector3::ToString() const {
    return ToString(2);
}

std::string Vector3::ToString(int decimals) const {
    return "(" + detail::FormatFixed(x, decimals) + ", " + detail::FormatFixed(y, decimals) + ", " +
           detail::FormatFixed(z, decimals) + ")";
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector3 change = current - target;
    Vector3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sqrMag = change.sqrMagnitude();
    // Capping the distance limits the speed: maxSpeed 10 with smoothTime 0.5 allows a change of 5.
    // An infinite maxSpeed never gets here.
    if (sqrMag > maxChange * maxChange) change = change / std::sqrt(sqrMag) * maxChange;
    target = current - change;

    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    // temp must be computed before this line, as it needs the old velocity. With deltaTime 0, temp
    // is zero and exp is 1, so the velocity stays unchanged.
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;

    // Never overshoot the target.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = zero;
    }
    return output;
}

}  // namespace engine
