/*
 * Does 3D float arithmetic on plain values and converts implicitly to and from the 2D vector.
 * Angle, SignedAngle, Project and ProjectOnPlane accept vectors of any ordinary length because
 * they divide the length out, with a fixed result for near-zero input; Reflect does not and needs
 * a unit normal. Ray and Quaternion build on this type, Ray through normalized and Quaternion
 * through its axes and rotated points. The constants and longer functions are defined after the
 * struct, once the type is complete.
 */
#pragma once
// A 3D vector of floats in a left-handed frame: +x right, +y up, +z forward.
// == and != are approximate (difference shorter than kEpsilon).
#include <string>

#include "engine/core/math/MathFormat.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector2.h"

namespace engine {

struct Vector3 {
    // Used as a length by normalized and squared by ==, so changing it shifts both.
    static constexpr float kEpsilon = 0.00001f;
    // Guards Angle against dividing by a vanishing product of lengths.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    // Gives the same result as converting Vector2(x, y).
    constexpr Vector3(float x, float y) : x(x), y(y), z(0.0f) {}
    // Implicit both ways, like the 2D <-> 3D conversions game code relies on (z = 0 / z dropped).
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    // With conversions in both directions, a mixed Vector2 + Vector3 matches the operators of both
    // types equally well and does not compile; convert one side explicitly.
    constexpr operator Vector2() const { return {x, y}; }

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    // Out-of-range indices are logged and read component 0.
    float& operator[](int index) {
        if (index == 1) return y;
        if (index == 2) return z;
        // Reached for 0 and for bad indices; only the bad ones are logged. Being a reference, the
        // result lets a write through a bad index land in x.
        if (index != 0) detail::LogBadComponentIndex("Vector3", index);
        return x;
    }
    float operator[](int index) const {
        if (index == 1) return y;
        if (index == 2) return z;
        if (index != 0) detail::LogBadComponentIndex("Vector3", index);
        return x;
    }

    constexpr void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Cheaper than magnitude for comparing lengths; the limit must then be squared as well.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Vectors no longer than kEpsilon normalize to zero.
    Vector3 normalized() const;
    void Normalize() { *this = normalized(); }
    // Changes this vector, unlike the static Scale, which returns a new one.
    constexpr void Scale(const Vector3& scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
    }
    // Equality without tolerance.
    constexpr bool Equals(const Vector3& other) const { return x == other.x && y == other.y && z == other.z; }

    constexpr Vector3& operator+=(const Vector3& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    // d is a copy, so passing one of this vector's own components still scales all three by its
    // old value.
    constexpr Vector3& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        return *this;
    }
    constexpr Vector3& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }

    // "(x.xx, y.yy, z.zz)".
    std::string ToString() const;
    std::string ToString(int decimals) const;

    // Positive for directions less than 90 degrees apart, zero for perpendicular ones and negative
    // beyond that. For unit vectors it is the cosine of the angle.
    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Perpendicular to both inputs, and zero when they are parallel. right x up gives (0, 0, 1),
    // which is forward; swapping the inputs flips the sign.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b);
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    // Unsigned angle in degrees, 0..180.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle in degrees signed like a rotation about `axis`: for vectors perpendicular to the axis,
    // AngleAxis(SignedAngle(from, to, axis), axis) turns `from` onto `to`.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static constexpr Vector3 Project(const Vector3& vector, const Vector3& onNormal);
    static constexpr Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Picks each component separately, so Min and Max of a set of points give the two corners of
    // its bounding box.
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // The caller keeps currentVelocity between steps and passes it back in; resetting it makes the
    // motion start from rest. target is a copy that the method changes while working.
    static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float deltaTime) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
    }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    // Two Vector3 values have no component-wise *; Scale does that.
    friend constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    // The squared distance is held against the squared tolerance, so no square root is needed. A
    // NaN component makes the result false.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        float dx = a.x - b.x;
        float dy = a.y - b.y;
        float dz = a.z - b.z;
        return dx * dx + dy * dy + dz * dz < Vector3::kEpsilon * Vector3::kEpsilon;
    }
};

// inline constexpr lets several source files include these definitions and share one object for
// each.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
// Min with this value returns the other vector, which makes it a starting point for finding a
// minimum; negativeInfinity does the same for Max.
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

inline Vector3 Vector3::normalized() const {
    float mag = magnitude();
    // Ray stores its direction through this method, so a direction too short to normalize becomes
    // zero there.
    if (mag > kEpsilon) return *this / mag;
    return zero;
}

inline float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

constexpr Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    // Only t is clamped; the blend itself is shared with LerpUnclamped.
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
constexpr Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    // t = 0 gives a exactly when the inputs are finite, while t = 1 can differ from b by rounding.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

inline Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 toVector = target - current;
    float sqDist = toVector.sqrMagnitude();
    // Within reach, target is returned unchanged, so repeated calls arrive and then stay. The zero
    // test also covers a negative step, for which the division below would otherwise be 0 / 0.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    float dist = std::sqrt(sqDist);
    // From the origin towards (0, 3, 4) with a step of 1, this gives (0, 0.6, 0.8). A negative
    // step goes the opposite way.
    return current + toVector / dist * maxDistanceDelta;
}

inline Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    float sqrMag = vector.sqrMagnitude();
    // A zero vector cannot pass this test, so the division never sees a zero length. (0, 6, 8)
    // limited to 5 becomes (0, 3, 4).
    if (sqrMag > maxLength * maxLength) return vector / std::sqrt(sqrMag) * maxLength;
    return vector;
}

inline float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A near-zero vector has no direction, so the angle is reported as 0 and not as NaN.
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // The clamp keeps rounding errors out of acos, which is defined only on [-1, 1].
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

inline float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // The axis supplies only the sign; the size is the full angle between the vectors, not one
    // measured in the plane across the axis. About up, forward to right has cross product (0, 1,
    // 0) and gives +90; right to forward gives -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

constexpr Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    // No direction to project onto, so nothing of the vector remains.
    if (sqrMag < Mathf::Epsilon) return zero;
    // Dividing by the squared length lets onNormal have a length other than 1: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 = 1.5, so (3, 0, 0).
    return onNormal * (Dot(vector, onNormal) / sqrMag);
}

constexpr Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    float sqrMag = Dot(planeNormal, planeNormal);
    // Without a usable normal nothing is removed. This matches Project returning zero, so the two
    // results still add up to the vector.
    if (sqrMag < Mathf::Epsilon) return vector;
    // Removes the part along the normal: (3, 4, 0) with normal (2, 0, 0) leaves (0, 4, 0).
    return vector - planeNormal * (Dot(vector, planeNormal) / sqrMag);
}

constexpr Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    // inNormal must have length 1, as its length is not divided out. For (1, -1, 0) and up, the
    // dot product is -1, so (0, 2, 0) is added and the result is (1, 1, 0).
    return inNormal * (-2.0f * Dot(inNormal, inDirection)) + inDirection;
}

}  // namespace engine

// Placed after engine is closed, because a specialization must be declared in a namespace
// enclosing its template.
template <>
struct fmt::formatter<engine::Vector3> : engine::detail::ToStringFormatter<engine::Vector3> {};
