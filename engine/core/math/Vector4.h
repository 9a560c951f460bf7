/*
 * Provides four-float arithmetic that mostly works component by component, in constexpr form
 * wherever no square root or logging is needed. Lengths build on each other: sqrMagnitude feeds
 * magnitude, which feeds normalized and Distance, so a change to the squared sum reaches them all,
 * and operator== as well. The compound operators, Set, Normalize and the one-argument Scale change
 * the object, while the static functions and the binary operators return a new value. Functions
 * that divide by a length first test for a length near or equal to zero.
 */
#pragma once
// A 4D vector of floats (homogeneous points, matrix columns). == and != are approximate.
#include <string>

#include "engine/core/math/MathFormat.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

struct Vector4 {
    // Used as a length: normalized compares it with the magnitude directly, while operator==
    // squares it to match a squared distance.
    static constexpr float kEpsilon = 0.00001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // Leaves w at 0, so a homogeneous point that needs w = 1 must use the four-argument
    // constructor.
    constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z), w(0.0f) {}
    constexpr Vector4(float x, float y) : x(x), y(y), z(0.0f), w(0.0f) {}
    // Implicit both ways: missing components are 0, extra ones are dropped.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). Divide by w
    // first when a projected point is wanted.
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    // Only declared here because Vector4 is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector4 zero;
    static const Vector4 one;
    static const Vector4 positiveInfinity;
    static const Vector4 negativeInfinity;

    // Out-of-range indices are logged and read component 0.
    float& operator[](int index) {
        switch (index) {
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            case 0:
                return x;
            default:
                // The fallback returns a reference to x, so a write through a bad index lands
                // there: v[7] = 5 logs and then sets x to 5.
                detail::LogBadComponentIndex("Vector4", index);
                return x;
        }
    }
    // Reuses the switch above by casting const away. The other overload only selects a component,
    // and this one returns a float by value, so a const vector is never modified.
    float operator[](int index) const { return (*const_cast<Vector4*>(this))[index]; }

    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Vectors no longer than kEpsilon normalize to zero.
    Vector4 normalized() const;
    void Normalize() { *this = normalized(); }
    constexpr void Scale(const Vector4& scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
        w *= scale.w;
    }
    // Equality without tolerance.
    constexpr bool Equals(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    constexpr Vector4& operator+=(const Vector4& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        w += v.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        w -= v.w;
        return *this;
    }
    // The factor is taken by value, so v *= v.x scales all four components by the old x even
    // though x is overwritten first.
    constexpr Vector4& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        w *= d;
        return *this;
    }
    // There is no test for zero: under IEEE arithmetic, dividing by 0 gives infinities, or NaN for
    // components that are 0.
    constexpr Vector4& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        w /= d;
        return *this;
    }

    // "(x.xx, y.yy, z.zz, w.ww)".
    std::string ToString() const;
    std::string ToString(int decimals) const;

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b);
    static float Magnitude(const Vector4& v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(const Vector4& v) { return v.sqrMagnitude(); }
    static Vector4 Normalize(const Vector4& v) { return v.normalized(); }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static constexpr Vector4 Project(const Vector4& a, const Vector4& b);
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // Picks each component separately, so the result can equal neither input: (1, 5, 0, 0) and (3,
    // 2, 0, 0) give (1, 2, 0, 0).
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float d) {
        return {a.x * d, a.y * d, a.z * d, a.w * d};
    }
    friend constexpr Vector4 operator*(float d, const Vector4& a) {
        return {a.x * d, a.y * d, a.z * d, a.w * d};
    }
    friend constexpr Vector4 operator/(const Vector4& a, float d) {
        return {a.x / d, a.y / d, a.z / d, a.w / d};
    }
    // Compares squared distance with squared tolerance, which avoids a square root. A difference
    // of 0.000005 in x alone gives 2.5e-11, below 1e-10, so the vectors count as equal. This is
    // not transitive, so do not use it for hashing or sorted keys; C++20 derives != from it.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        return (a - b).sqrMagnitude() < Vector4::kEpsilon * Vector4::kEpsilon;
    }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

inline Vector4 Vector4::normalized() const {
    float mag = magnitude();
    // For (3, 4, 0, 0) the magnitude is 5 and the result (0.6, 0.8, 0, 0). The test also keeps a
    // zero vector from being divided by 0.
    if (mag > kEpsilon) return *this / mag;
    return zero;
}

inline float Vector4::Distance(const Vector4& a, const Vector4& b) {
    return (a - b).magnitude();
}

constexpr Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    // Clamping keeps the result between a and b: from 2 to 10 with t = 1.5 this gives 10, where
    // LerpUnclamped gives 14.
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
constexpr Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

inline Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    Vector4 toVector = target - current;
    float sqDist = toVector.sqrMagnitude();
    // Returning target itself makes arrival exact and avoids dividing by a zero distance. The sign
    // test matters because squaring hides it: a delta of -20 at distance 10 would otherwise pass
    // as 400 >= 100 and snap to the target instead of moving away.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    // Unit direction times the step: from the origin towards (10, 0, 0, 0) with a delta of 3, the
    // result is (3, 0, 0, 0).
    return current + toVector / std::sqrt(sqDist) * maxDistanceDelta;
}

constexpr Vector4 Vector4::Project(const Vector4& a, const Vector4& b) {
    float sqrMag = Dot(b, b);
    // A b of almost no length has no usable direction, and the division below would blow up.
    if (sqrMag < Mathf::Epsilon) return zero;
    // Dividing by the squared length means b need not be normalized: a = (2, 3, 0, 0) on b = (4,
    // 0, 0, 0) gives 8 / 16 = 0.5, hence (2, 0, 0, 0).
    return b * (Dot(a, b) / sqrMag);
}

}  // namespace engine

// Placed outside engine because a specialization must be declared in a namespace that encloses the
// template's own.
template <>
struct fmt::formatter<engine::Vector4> : engine::detail::ToStringFormatter<engine::Vector4> {};
