/*
 * Provides stateless scalar helpers, thin float wrappers over the standard maths functions plus
 * game-oriented wrapping, interpolation and stepping. The pieces build on each other: the
 * float-to-int roundings end in detail::TruncateToInt, the clamped blends use Clamp01, and the
 * angle functions reduce differences through Repeat before acting on them. Spring state lives with
 * the caller, who passes currentVelocity by reference. The short SmoothDamp and SmoothDampAngle
 * forms fill in an infinite speed limit and forward to the longer ones.
 */
#pragma once
// Scalar maths in float with the rounding and edge-case rules the game's formulas count on
// (halves round to even, Sign(0) is 1, Approximately is relative).
#include <climits>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace engine {

namespace detail {

// Float-to-int conversion as x86 does it: NaN and out-of-range values become INT_MIN
// instead of undefined behaviour.
inline int TruncateToInt(double value) {
    // The test is negated so that NaN, which fails both comparisons, also takes the INT_MIN path.
    // A double holds both bounds exactly, and the upper one is exclusive because 2147483648 no
    // longer fits an int.
    if (!(value >= -2147483648.0 && value < 2147483648.0)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace detail

namespace Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI * 2.0f / 360.0f;
inline constexpr float Rad2Deg = 1.0f / Deg2Rad;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
// The smallest positive (denormal) float.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

inline float Abs(float f) {
    return std::fabs(f);
}
// The int overloads are constrained templates so that mixed int/float calls pick the float version.
template <std::same_as<int> T>
constexpr T Abs(T value) {
    return value < 0 ? -value : value;
}

constexpr float Min(float a, float b) {
    // A comparison with NaN is false, so b is returned whenever either side is NaN: Min(NaN, 1) is
    // 1 but Min(1, NaN) is NaN. Max behaves the same way.
    return a < b ? a : b;
}
constexpr float Max(float a, float b) {
    return a > b ? a : b;
}
template <std::same_as<int> T>
constexpr T Min(T a, T b) {
    return a < b ? a : b;
}
template <std::same_as<int> T>
constexpr T Max(T a, T b) {
    return a > b ? a : b;
}

// An empty list gives 0.
template <typename T>
requires std::same_as<T, float> || std::same_as<T, int>
constexpr T Min(std::initializer_list<T> values) {
    if (values.size() == 0) return T{0};
    // Seeding from the first element keeps the result a member of the list. A leading NaN sticks,
    // while a later NaN is passed over.
    T result = *values.begin();
    for (T v : values)
        if (v < result) result = v;
    return result;
}
template <typename T>
requires std::same_as<T, float> || std::same_as<T, int>
constexpr T Max(std::initializer_list<T> values) {
    if (values.size() == 0) return T{0};
    T result = *values.begin();
    for (T v : values)
        if (v > result) result = v;
    return result;
}

constexpr float Clamp(float value, float min, float max) {
    // The lower bound is tested first, and NaN fails both tests and comes back unchanged.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
template <std::same_as<int> T>
constexpr T Clamp(T value, T min, T max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

inline float Sqrt(float f) {
    return std::sqrt(f);
}
inline float Pow(float f, float p) {
    return std::pow(f, p);
}
inline float Exp(float power) {
    return std::exp(power);
}
inline float Log(float f) {
    return std::log(f);
}
inline float Log(float f, float p) {
    // Change of base: the logarithm of f to base p, so Log(8, 2) is about 3. A base of 1 divides
    // by zero.
    return std::log(f) / std::log(p);
}
inline float Log10(float f) {
    return std::log10(f);
}
inline float Sin(float f) {
    return std::sin(f);
}
inline float Cos(float f) {
    return std::cos(f);
}
inline float Tan(float f) {
    return std::tan(f);
}
inline float Asin(float f) {
    return std::asin(f);
}
inline float Acos(float f) {
    return std::acos(f);
}
inline float Atan(float f) {
    return std::atan(f);
}
inline float Atan2(float y, float x) {
    return std::atan2(y, x);
}

inline float Floor(float f) {
    return std::floor(f);
}
inline float Ceil(float f) {
    return std::ceil(f);
}
// Halves go to the even neighbour (the default rounding mode).
inline float Round(float f) {
    return std::nearbyint(f);
}
inline int FloorToInt(float f) {
    // Flooring has to come before the conversion, which cuts towards zero: -1.5 becomes -2 here,
    // where the cast alone would give -1.
    return detail::TruncateToInt(std::floor(f));
}
inline int CeilToInt(float f) {
    return detail::TruncateToInt(std::ceil(f));
}
inline int RoundToInt(float f) {
    // The rounding is finished before the cast, so 2.5 gives 2 and 3.5 gives 4.
    return detail::TruncateToInt(std::nearbyint(f));
}

// 1 for zero and positive values, -1 otherwise.
constexpr float Sign(float f) {
    // Negative zero compares equal to zero and gives 1; NaN gives -1.
    return f >= 0.0f ? 1.0f : -1.0f;
}

inline bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, so 1000 and 1000.0005 match within
    // 0.001. Against zero that share is smaller than the value itself, so only the floor of eight
    // denormal steps can let a nonzero value pass. The floor also makes 0 match 0 under the strict
    // comparison.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero, so they give 0. Descending ranges work because both signs
    // flip: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// Wraps t into [0, length).
inline float Repeat(float t, float length) {
    // Floor rather than truncation brings negative input into range: -30 with length 360 gives -30
    // + 360 = 330. The clamp catches rounding that lands just outside. A tiny negative t can round
    // up to length itself.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    // Folding over a double period gives the way there and back: t = 7 with length 5 stays 7
    // within 10, then 5 - |7 - 5| = 3.
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}
// The shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Repeat leaves the difference non-negative, so more than half a turn is shorter the other
    // way: from 10 to 350 gives 340, then -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
inline float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // The result is not wrapped back: going from 350 to 10 ends at 370.
    return a + delta * Clamp01(t);
}

inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target within reach prevents overshoot. A negative maxDelta never takes this
    // exit and moves away from the target.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Within reach the target is returned as given, so 350 towards 10 with a step of 30 gives 10,
    // not 370. With a step of 5 the call below gives 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t² - 2t³ has zero slope at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Critically damped spring towards target; deltaTime is the caller's frame time.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
}
inline float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // The target is restated as the equivalent angle nearest to current, so from 350 to 10 the
    // spring heads for 370 rather than back across 340 degrees.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}
inline float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float deltaTime) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
}

// Zero and negative values are not powers of two.
constexpr bool IsPowerOfTwo(int value) {
    // This must precede the bit test, which 0 and INT_MIN would both pass.
    if (value <= 0) return false;
    auto v = static_cast<std::uint32_t>(value);
    // Subtracting 1 flips the lowest set bit and those below it: 8 & 7 is 0, but 12 & 11 leaves 8.
    return (v & (v - 1)) == 0;
}
constexpr int NextPowerOfTwo(int value) {
    // Subtracting first keeps exact powers in place: 8 becomes 7 and returns to 8, while 9 becomes
    // 8, fills to 15 and gives 16. Zero and negative values end at 0 through unsigned wraparound,
    // and values above 2^30 give INT_MIN.
    auto v = static_cast<std::uint32_t>(value) - 1u;
    v |= v >> 16;
    v |= v >> 8;
    v |= v >> 4;
    v |= v >> 2;
    v |= v >> 1;
    return static_cast<int>(v + 1u);
}
// Ties go to the larger power.
constexpr int ClosestPowerOfTwo(int value) {
    int next = NextPowerOfTwo(value);
    int prev = next >> 1;
    // For 11 the distances are 3 to 8 and 5 to 16, so 8 wins; for 12 they are equal and 16 is
    // chosen. The 64-bit differences cannot overflow even when next is INT_MIN.
    return static_cast<std::int64_t>(value) - prev < static_cast<std::int64_t>(next) - value ? prev : next;
}

}  // namespace Mathf
}  // namespace engine
