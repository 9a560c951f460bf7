/*
 * Turns elapsed seconds into eased progress, calculating in double precision. Evaluate clamps the
 * time into 0..duration and passes it to EvaluateExact, which holds the formula for each curve;
 * the bounce and elastic curves share small helpers. The formulas count on that clamp: it keeps
 * the square roots real and lets the exact comparisons with the start and the end succeed. In-out
 * curves double the normalized time, so that 1 is the midpoint, and treat the two halves
 * separately. Nothing is kept between calls.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/tween/Ease.h"

namespace engine::Easing {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = kPi / 2;
constexpr double kTwoPi = kPi * 2;

// Four parabolas of equal steepness, each shifted to its own low point, so that neighbours meet at
// 1. Halfway, 0.5 falls in the second piece: 0.5 - 1.5 / 2.75 = -0.04545, which squared and scaled
// is 0.0156, and adding 0.75 gives 0.7656.
double OutBounce(double t, double d) {
    t /= d;
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// OutBounce mirrored in both time and value, so it starts at 1 - OutBounce(d, d) = 0.
double InBounce(double t, double d) {
    return 1 - OutBounce(d - t, d);
}

// The phase shift of the elastic curves for amplitude a and period p (both already defaulted).
double ElasticShift(double& a, double p) {
    // Below 1 the asin argument would leave its domain (1 / 0.5 = 2), so the amplitude is raised
    // to 1, in the caller's variable too. asin(1) is a quarter turn, hence p / 4.
    if (a < 1) {
        a = 1;
        return p / 4;
    }
    return p / kTwoPi * std::asin(1 / a);
}

double EvaluateExact(Ease ease, double t, double d, double s, double p) {
    switch (ease) {
        case Ease::Linear:
            return t / d;
        case Ease::InSine:
            return 1 - std::cos(t / d * kHalfPi);
        case Ease::OutSine:
            return std::sin(t / d * kHalfPi);
        case Ease::InOutSine:
            return -0.5 * (std::cos(kPi * t / d) - 1);
        case Ease::InQuad:
            t /= d;
            return t * t;
        case Ease::OutQuad:
            t /= d;
            return -t * (t - 2);
        case Ease::InOutQuad:
            // t now runs 0..2. At three quarters of the time, 1.5 becomes 0.5 below and -0.5 *
            // (0.5 * -1.5 - 1) gives 0.875.
            t /= d * 0.5;
            if (t < 1) return 0.5 * t * t;
            t -= 1;
            return -0.5 * (t * (t - 2) - 1);
        case Ease::InCubic:
            t /= d;
            return t * t * t;
        case Ease::OutCubic:
            t = t / d - 1;
            return t * t * t + 1;
        case Ease::InOutCubic:
            t /= d * 0.5;
            if (t < 1) return 0.5 * t * t * t;
            t -= 2;
            return 0.5 * (t * t * t + 2);
        case Ease::InQuart:
            t /= d;
            return t * t * t * t;
        case Ease::OutQuart:
            t = t / d - 1;
            return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            t /= d * 0.5;
            if (t < 1) return 0.5 * t * t * t * t;
            t -= 2;
            return -0.5 * (t * t * t * t - 2);
        case Ease::InQuint:
            t /= d;
            return t * t * t * t * t;
        case Ease::OutQuint:
            t = t / d - 1;
            return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            t /= d * 0.5;
            if (t < 1) return 0.5 * t * t * t * t * t;
            t -= 2;
            return 0.5 * (t * t * t * t * t + 2);
        case Ease::InExpo:
            // The power alone would give 2^-10, about 0.001, at the start, so the exact 0 is
            // returned separately; OutExpo has the same gap at its end.
            return t == 0 ? 0 : std::pow(2, 10 * (t / d - 1));
        case Ease::OutExpo:
            return t == d ? 1 : 1 - std::pow(2, -10 * t / d);
        case Ease::InOutExpo:
            if (t == 0) return 0;
            if (t == d) return 1;
            t /= d * 0.5;
            if (t < 1) return 0.5 * std::pow(2, 10 * (t - 1));
            return 0.5 * (2 - std::pow(2, -10 * (t - 1)));
        case Ease::InCirc:
            t /= d;
            return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc:
            t = t / d - 1;
            return std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            t /= d * 0.5;
            if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5 * (std::sqrt(1 - t * t) + 1);
        case Ease::InElastic: {
            if (t == 0) return 0;
            t /= d;
            if (t == 1) return 1;
            if (p == 0) p = d * 0.3;
            double shift = ElasticShift(s, p);
            t -= 1;
            // The period is in seconds, so t is scaled back by d before it enters the sine.
            return -(s * std::pow(2, 10 * t) * std::sin((t * d - shift) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            if (t == 0) return 0;
            t /= d;
            if (t == 1) return 1;
            if (p == 0) p = d * 0.3;
            double shift = ElasticShift(s, p);
            return s * std::pow(2, -10 * t) * std::sin((t * d - shift) * kTwoPi / p) + 1;
        }
        case Ease::InOutElastic: {
            if (t == 0) return 0;
            t /= d * 0.5;
            if (t == 2) return 1;
            // t counts half durations here, so t * d is twice the seconds, and a period of 0.45 d
            // swings once in 0.225 d.
            if (p == 0) p = d * (0.3 * 1.5);
            double shift = ElasticShift(s, p);
            t -= 1;
            if (t < 0) return -0.5 * (s * std::pow(2, 10 * t) * std::sin((t * d - shift) * kTwoPi / p));
            return s * std::pow(2, -10 * t) * std::sin((t * d - shift) * kTwoPi / p) * 0.5 + 1;
        }
        case Ease::InBack:
            t /= d;
            // Negative while t < s / (s + 1): with s = 1.70158, halfway gives 0.25 * (1.35079 -
            // 1.70158) = -0.088.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            t = t / d - 1;
            return t * t * ((s + 1) * t + s) + 1;
        case Ease::InOutBack:
            t /= d * 0.5;
            s *= 1.525;
            if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
            t -= 2;
            return 0.5 * (t * t * ((s + 1) * t + s) + 2);
        case Ease::InBounce:
            return InBounce(t, d);
        case Ease::OutBounce:
            return OutBounce(t, d);
        case Ease::InOutBounce:
            // Each half plays a whole bounce at double speed and half height, meeting at 0.5.
            if (t < d * 0.5) return InBounce(t * 2, d) * 0.5;
            return OutBounce(t * 2 - d, d) * 0.5 + 0.5;
    }
    // Every case above returns, so only a value outside the enumerators gets here and is treated
    // as linear.
    return t / d;
}

}  // namespace

float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude, float period) {
    // Negated so that a NaN duration also ends here, before anything divides by it.
    if (!(duration > 0)) return 1;
    double t = std::clamp(static_cast<double>(time), 0.0, static_cast<double>(duration));
    return static_cast<float>(EvaluateExact(ease, t, duration, overshootOrAmplitude, period));
}

std::string_view Name(Ease ease) {
    // Indexed by the enum value, so the order must match Ease entry for entry.
    static constexpr std::string_view names[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce"};
    auto index = static_cast<size_t>(ease);
    // A negative value wraps to a huge index and also gives "Unknown".
    return index < std::size(names) ? names[index] : "Unknown";
}

}  // namespace engine::Easing
