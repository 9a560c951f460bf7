/*
 * Holds Vector2's text output and damping step, plus the bad-index logger that Vector3 and
 * Quaternion also call.
 */
#include "engine/core/math/Vector2.h"

#include "engine/core/Log.h"

namespace engine {

void detail::LogBadComponentIndex(const char* type, int index) {
    Log::Errorf("{}: component index {} is out of range", type, index);
}

std::string Vector2::ToString() const {
    return ToString(2);
}

std::string Vector2::ToString(int decimals) const {
    return "(" + detail::FormatFixed(x, decimals) + ", " + detail::FormatFixed(y, decimals) + ")";
}

Vector2 Vector2::SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // The floor keeps omega finite, and keeps an infinite maxSpeed times smoothTime infinite where
    // a zero would give NaN.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x: for x = 1 it gives 1 / 2.715, about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector2 change = current - target;
    // Kept for the overshoot test, because target is replaced below by the possibly capped one.
    Vector2 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sqrMag = change.sqrMagnitude();
    if (sqrMag > maxChange * maxChange) change = change / std::sqrt(sqrMag) * maxChange;
    target = current - change;

    Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector2 output = target + (change + temp) * exp;

    // Never overshoot the target.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = zero;
    }
    return output;
}

}  // namespace engine
