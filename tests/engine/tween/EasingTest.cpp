/*
 * Checks the easing functions by comparing single evaluations with fixed numbers, so no tween or
 * frame loop runs. A table holds three interior samples per curve, and one test walks it, choosing
 * the fourth argument through a helper and adding both ends. The other tests cover what the table
 * leaves out: the default arguments, an altered overshoot, and times or durations outside the
 * normal range. The tests share only constants, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct Reference {
    Ease ease;
    // In and Out rows mirror each other within rounding, Out(t) = 1 - In(1 - t): InQuad's 0.5625
    // at 0.75 gives OutQuad's 0.4375 at 0.25. InOut rows pass through 0.5, and their outer values
    // add up to 1.
    std::array<float, 3> values;  // at 0.25, 0.5 and 0.75 of the duration
};

// Reference values from the closed forms of the standard curves (elastic with amplitude 1 and
// period 0.3; back with overshoot 1.70158), worked out independently of the engine's code.
constexpr Reference kReferences[] = {
    {Ease::Linear, {0.250000f, 0.500000f, 0.750000f}},
    {Ease::InSine, {0.076120f, 0.292893f, 0.617317f}},
    {Ease::OutSine, {0.382683f, 0.707107f, 0.923880f}},
    {Ease::InOutSine, {0.146447f, 0.500000f, 0.853553f}},
    {Ease::InQuad, {0.062500f, 0.250000f, 0.562500f}},
    {Ease::OutQuad, {0.437500f, 0.750000f, 0.937500f}},
    {Ease::InOutQuad, {0.125000f, 0.500000f, 0.875000f}},
    {Ease::InCubic, {0.015625f, 0.125000f, 0.421875f}},
    {Ease::OutCubic, {0.578125f, 0.875000f, 0.984375f}},
    {Ease::InOutCubic, {0.062500f, 0.500000f, 0.937500f}},
    {Ease::InQuart, {0.003906f, 0.062500f, 0.316406f}},
    {Ease::OutQuart, {0.683594f, 0.937500f, 0.996094f}},
    {Ease::InOutQuart, {0.031250f, 0.500000f, 0.968750f}},
    {Ease::InQuint, {0.000977f, 0.031250f, 0.237305f}},
    {Ease::OutQuint, {0.762695f, 0.968750f, 0.999023f}},
    {Ease::InOutQuint, {0.015625f, 0.500000f, 0.984375f}},
    {Ease::InExpo, {0.005524f, 0.031250f, 0.176777f}},
    {Ease::OutExpo, {0.823223f, 0.968750f, 0.994476f}},
    {Ease::InOutExpo, {0.015625f, 0.500000f, 0.984375f}},
    {Ease::InCirc, {0.031754f, 0.133975f, 0.338562f}},
    {Ease::OutCirc, {0.661438f, 0.866025f, 0.968246f}},
    {Ease::InOutCirc, {0.066987f, 0.500000f, 0.933013f}},
    {Ease::InBack, {-0.064137f, -0.087698f, 0.182590f}},
    {Ease::OutBack, {0.817410f, 1.087697f, 1.064137f}},
    {Ease::InOutBack, {-0.099682f, 0.500000f, 1.099682f}},
    {Ease::InBounce, {0.027344f, 0.234375f, 0.527344f}},
    {Ease::OutBounce, {0.472656f, 0.765625f, 0.972656f}},
    {Ease::InOutBounce, {0.117188f, 0.500000f, 0.882812f}},
    {Ease::InElastic, {-0.005524f, -0.015625f, 0.088388f}},
    {Ease::OutElastic, {0.911612f, 1.015625f, 1.005524f}},
    {Ease::InOutElastic, {0.011969f, 0.500000f, 0.988031f}},
};

// One argument serves as amplitude for elastic curves and overshoot for back curves. The elastic
// rows need 1: with the default, OutElastic at a quarter would give 0.700844, not 0.911612.
float AmplitudeFor(Ease ease) {
    switch (ease) {
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return 1.0f;
        default:
            return Easing::kDefaultOvershoot;
    }
}

TEST(Easing, EveryCurveMatchesItsReferenceValuesAndEnds) {
    for (const Reference& ref : kReferences) {
        SCOPED_TRACE(std::string(Easing::Name(ref.ease)));
        const float amplitude = AmplitudeFor(ref.ease);
        // A duration other than 1 checks that time is normalised.
        const float duration = 2.0f;
        // The bare exponential 2^(10(t - 1)) is still 0.000977 at t = 0, far outside this
        // tolerance, so InExpo has to start at zero itself.
        EXPECT_NEAR(Easing::Evaluate(ref.ease, 0.0f, duration, amplitude), 0.0f, 1e-6f);
        // Time 0.5 of 2 is the 0.25 sample. The tolerance is wider than at the ends because the
        // table is rounded to six decimals.
        EXPECT_NEAR(Easing::Evaluate(ref.ease, 0.5f, duration, amplitude), ref.values[0], 2e-6f);
        EXPECT_NEAR(Easing::Evaluate(ref.ease, 1.0f, duration, amplitude), ref.values[1], 2e-6f);
        EXPECT_NEAR(Easing::Evaluate(ref.ease, 1.5f, duration, amplitude), ref.values[2], 2e-6f);
        EXPECT_NEAR(Easing::Evaluate(ref.ease, duration, duration, amplitude), 1.0f, 1e-6f);
    }
}

TEST(Easing, ElasticUsesTheSharedAmplitudeAndAPeriodOfThreeTenthsByDefault) {
    // Amplitude 1.70158 (the shared default) with period 0.3: a higher first swing than amplitude 1.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.1f, 1.0f), 1.846140f, 1e-5f);
    // The swing back below the target: 1 - 0.299156.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.25f, 1.0f), 0.700844f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.5f, 1.0f), 0.978366f, 1e-5f);
    // An explicit period in seconds: a period as long as the tween swings once.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.5f, 1.0f, 1.0f, 1.0f), 1.03125f, 1e-6f);
}

// At half time out-cubic gives 1 - 0.5^3 = 0.875, while the default overshoot gives 1.087697.
TEST(Easing, BackOvershootIsAdjustable) {
    // Overshoot 0 turns out-back into out-cubic.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 1.0f, 0.0f), 0.875f, 1e-6f);
}

TEST(Easing, TimeOutsideTheDurationIsClampedAndZeroDurationIsTheEnd) {
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, -1.0f, 1.0f), 0.0f);
    // Unclamped, 1 - (1 - 5)^2 would give -15.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, 5.0f, 1.0f), 1.0f);
    // InQuad is 0 at its start, so a result of 1 shows that zero duration counts as finished even
    // at time 0.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InQuad, 0.0f, 0.0f), 1.0f);
}

}  // namespace
