/*
 * Does 2D float arithmetic on plain values: operators and static functions return new results,
 * while Set, Scale, Normalize and the compound assignments change the object in place. SmoothDamp
 * also updates the velocity its caller passes in. Length limits are tested on squares where
 * possible, so the square root is taken only when a vector really has to be rescaled. The index
 * logger declared here serves the 3D vector and the quaternion too.
 */
#pragma once
// A 2D vector of floats. == and != are approximate (difference shorter than kEpsilon).
#include <string>

#include "engine/core/math/MathFormat.h"
#include "engine/core/math/Mathf.h"

namespace engine {

namespace detail {
// Logs an out-of-range component index (the caller falls back to component 0).
void LogBadComponentIndex(const char* type, int index);
}  // namespace detail

struct Vector2 {
    // A length, not a squared length: normalized compares it with the magnitude directly, while ==
    // squares it first.
    static constexpr float kEpsilon = 0.00001f;
    // Smallest product of two lengths that Angle still divides by.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // Only declared here, since the type is incomplete until its closing brace; the values follow
    // the struct.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    // Out-of-range indices are logged and read component 0.
    float& operator[](int index) {
        if (index == 1) return y;
        // Index 0 passes silently, and other values, negative ones included, are logged. The
        // result is a reference, so v[5] = 1 logs and then writes x.
        if (index != 0) detail::LogBadComponentIndex("Vector2", index);
        return x;
    }
    float operator[](int index) const {
        if (index == 1) return y;
        if (index != 0) detail::LogBadComponentIndex("Vector2", index);
        return x;
    }

    constexpr void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths, provided the other side is squared too:
    // (3, 4) gives 25, to be held against 5 * 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Vectors no longer than kEpsilon normalize to zero.
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }
    constexpr void Scale(const Vector2& scale) {
        x *= scale.x;
        y *= scale.y;
    }
    // Equality without tolerance.
    constexpr bool Equals(const Vector2& other) const { return x == other.x && y == other.y; }

    constexpr Vector2& operator+=(const Vector2& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    // d is a copy, so v *= v.x scales both components by the old x.
    constexpr Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    // A zero d raises no error: with IEEE floats the components become infinite or NaN.
    constexpr Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }

    // "(x.xx, y.yy)".
    std::string ToString() const;
    std::string ToString(int decimals) const;

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    static float Magnitude(const Vector2& v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(const Vector2& v) { return v.sqrMagnitude(); }
    static Vector2 Normalize(const Vector2& v) { return v.normalized(); }
    // constexpr functions are implicitly inline, so the definitions below can stay in the header.
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    // Unsigned angle in degrees.
    static float Angle(const Vector2& from, const Vector2& to);
    // Positive when `to` is counter-clockwise from `from`.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
    // A quarter turn counter-clockwise that keeps the length: (1, 0) becomes (0, 1).
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Call once per step with the same currentVelocity, which carries the motion from one call to
    // the next. target is taken by value because the method overwrites it.
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float deltaTime) {
        // An infinite speed limit turns the distance cap off.
        return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
    }

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
    // Component-wise.
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
    // Compares squares to avoid a square root. The tolerance makes this non-transitive: a may
    // equal b and b equal c while a and c differ.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
        float dx = a.x - b.x;
        float dy = a.y - b.y;
        return dx * dx + dy * dy < Vector2::kEpsilon * Vector2::kEpsilon;
    }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
// Test for this value with Equals: == subtracts, and infinity minus infinity is NaN, which fails
// its comparison.
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

inline Vector2 Vector2::normalized() const {
    float mag = magnitude();
    // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails the test and gives zero.
    if (mag > kEpsilon) return *this / mag;
    return zero;
}

inline float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).magnitude();
}

constexpr Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
constexpr Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    // A t of 1.5 runs past b: from 0 to 10 it gives 15.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

inline Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 toVector = target - current;
    float sqDist = toVector.sqrMagnitude();
    // Returning target itself makes the arrival exact, and the zero test prevents a division by
    // zero below. A negative maxDistanceDelta skips the second test and moves away from target.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    float dist = std::sqrt(sqDist);
    // From (0, 0) towards (3, 4) with a step of 2, the unit direction (0.6, 0.8) gives (1.2, 1.6).
    return current + toVector / dist * maxDistanceDelta;
}

inline Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
    float sqrMag = vector.sqrMagnitude();
    // sqrMag exceeds a square here, so it is positive and the division is defined. (6, 8) limited
    // to 5 becomes (3, 4).
    if (sqrMag > maxLength * maxLength) return vector / std::sqrt(sqrMag) * maxLength;
    return vector;
}

inline float Vector2::Angle(const Vector2& from, const Vector2& to) {
    // One square root gives the product of both lengths: (1, 0) and (0, 2) give sqrt(1 * 4) = 2.
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

inline float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The 2D cross product supplies the sign: from (1, 0) to (0, 1) it is 1, so the result is +90;
    // swapped, it is -90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

constexpr Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // Expects a unit normal. For (1, -1) against (0, 1) the dot product is -1 and the factor 2,
    // which gives (1, 1).
    float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
}

}  // namespace engine

// Has to stand outside engine, in a namespace that encloses fmt.
template <>
struct fmt::formatter<engine::Vector2> : engine::detail::ToStringFormatter<engine::Vector2> {};
