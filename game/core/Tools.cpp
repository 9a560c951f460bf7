/*
 * Implements small stateless calculations on time, numbers, angles, table bounds and dice, plus
 * the aiming cast. Time differences work on integer ticks and drop the remainder. Equal arguments
 * give equal results except where the clock, the random generator or the physics scene is read.
 */
#include "core/Tools.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/text/Format.h"

engine::DateTime Tools::GetNowTime() {
    return engine::Clock::Now();
}

// Division drops the part second before the sign is removed, so 1.9 seconds in either direction
// gives 1.
int64_t Tools::GetTimeDifferSecond(const engine::DateTime& time1, const engine::DateTime& time2) {
    int64_t ticks = (time2 - time1).Ticks();
    int64_t seconds = ticks / engine::TimeSpan::TicksPerSecond;
    return seconds < 0 ? -seconds : seconds;
}

int64_t Tools::GetTimeStamp() {
    return (GetNowTime().Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;
}

// Both times are cut to their date first, so calendar days are counted: 23:59 to 00:01 the next
// day gives 1.
int Tools::GetTimeDifferDay(const engine::DateTime& dateStart, const engine::DateTime& dateEnd) {
    int64_t days = (dateEnd.Date().Ticks() - dateStart.Date().Ticks()) / engine::TimeSpan::TicksPerDay;
    return static_cast<int>(days < 0 ? -days : days);
}

bool Tools::FloatEquals(float a, float b) {
    return engine::Mathf::Approximately(a, b);
}

// Cuts to two decimals toward zero instead of rounding: 1.239 becomes 123.9, then 123, then 1.23,
// and -1.239 gives -1.23.
float Tools::EllipsisFloat2(float value) {
    // The hundredths pass through a 32-bit whole number; outside its range they saturate (a plain
    // conversion of such a value is undefined).
    float hundredths = value * 100.0f;
    int whole = 0;
    // NaN fails both range comparisons below, so without its own test it would reach the integer
    // conversion.
    if (std::isnan(hundredths)) {
        engine::Log::Warning("EllipsisFloat2: NaN reads as 0");
    } else if (hundredths >= 2147483648.0f || hundredths < -2147483648.0f) {
        whole = hundredths > 0 ? INT_MAX : INT_MIN;
        engine::Log::Warningf("EllipsisFloat2: {} is out of range; it reads as {}",
                              engine::text::FormatNumber(value), whole / 100.0f);
    } else {
        whole = static_cast<int>(hundredths);
    }
    return static_cast<float>(whole) / 100.0f;
}

// Amounts up to 99999, negative ones included, stay plain digits. Larger ones are scaled and get a
// suffix: 250000 is divided to 250 with K, 2500000 to 2.5 with M.
std::string Tools::Convert_Gold(int64_t count) {
    if (count <= 99999) return std::to_string(count);
    float x = static_cast<float>(count);
    if (count <= 999999) return engine::text::FormatNumber(x / 1000.0f, "f1") + "K";
    if (count <= 999999999) return engine::text::FormatNumber(x / 1000000.0f, "f1") + "M";
    return engine::text::FormatNumber(x / 1000000000.0f, "f1") + "G";
}

// For a unit n perpendicular to both vectors, the atan2 arguments are the sine and cosine of the
// angle, both scaled by the two lengths, so v1 and v2 need not be normalized. The result is in
// degrees from -180 to 180, and swapping v1 and v2 flips its sign.
float Tools::AngleSigned(const engine::Vector3& v1, const engine::Vector3& v2, const engine::Vector3& n) {
    return std::atan2(engine::Vector3::Dot(n, engine::Vector3::Cross(v1, v2)), engine::Vector3::Dot(v1, v2)) *
           57.29578f;
}

// Angle alone carries no direction, so the sign of cross.y supplies it: a quarter turn in the x-z
// plane reads as 90 one way and 270 the other.
float Tools::Angle_360(const engine::Vector3& from_, const engine::Vector3& to_) {
    engine::Vector3 cross = engine::Vector3::Cross(from_, to_);
    float angle = engine::Vector3::Angle(from_, to_);
    return cross.y > 0 ? angle : 360.0f - angle;
}

// Height is ignored, and a point exactly on an edge still counts as on the table.
bool Tools::OutTable(const engine::Vector3& pos) {
    return pos.z > 7.5f || pos.z < -7.5f || pos.x < -15.0f || pos.x > 15.0f;
}

std::optional<std::vector<int>> Tools::RandomPoint(int t) {
    if (t < 3 || t > 18) return std::nullopt;
    // Range excludes its upper bound, and d1 and d2 are faces minus one. The bounds leave a
    // remainder the other dice can still reach: for t = 17, d1 is 4 or 5; with 4, d2 must be 5,
    // and the faces are 5, 6 and 6.
    int d1 = engine::Random::Range(std::max(t - 13, 0), std::min(t - 2, 6));
    int d2 = engine::Random::Range(std::max(t - d1 - 8, 0), std::min(t - d1 - 2, 6));
    return std::vector<int>{d1 + 1, d2 + 1, t - d1 - d2 - 2};
}

bool Tools::SphereCast(const engine::Vector3& origin, const engine::Vector3& direction,
                       engine::RaycastHit& hit, float maxDistance) {
    return engine::Physics::SphereCast(origin, 0.5f, direction, hit, maxDistance, kAimCastMask);
}
