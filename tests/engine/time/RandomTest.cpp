/*
 * Checks that random sequences can be repeated from a seed or a saved state, and that draws keep
 * to their bounds and spread evenly. Most tests seed a local generator so that their statistical
 * limits give the same result on each run. The static functions share one state, which is why it
 * is seeded again or restored before values are compared.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

using engine::Random;
using engine::RandomGenerator;

namespace {

// Advances the caller's generator, so a second call continues the sequence instead of repeating
// it.
std::vector<uint32_t> Draw(RandomGenerator& generator, int count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; i++)
        values.push_back(generator.NextUInt());
    return values;
}

TEST(Random, SameSeedSameSequence) {
    RandomGenerator a(42);
    RandomGenerator b(42);
    RandomGenerator c(43);
    auto first = Draw(a, 100);
    EXPECT_EQ(first, Draw(b, 100));
    EXPECT_NE(first, Draw(c, 100));
    a.Seed(42);
    EXPECT_EQ(Draw(a, 100), first);

    // A saved state continues the same sequence.
    RandomGenerator d(7);
    Draw(d, 10);
    RandomGenerator e = RandomGenerator::FromState(d.GetState());
    EXPECT_EQ(Draw(d, 20), Draw(e, 20));

    Random::InitState(5);
    std::vector<int> global;
    for (int i = 0; i < 50; i++)
        global.push_back(Random::Range(0, 1000));
    Random::InitState(5);
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(Random::Range(0, 1000), global[i]);
    // The state is saved before the draw, so restoring it makes the same value come out again.
    auto saved = Random::state();
    float next = Random::value();
    Random::SetState(saved);
    EXPECT_EQ(Random::value(), next);
}

TEST(Random, IntRangeExcludesTheTopAndReachesEveryValue) {
    RandomGenerator generator(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; i++) {
        int v = generator.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The top is excluded, so the possible values are -3 to 3, seven in number.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(generator.Range(5, 5), 5);
    // An empty or reversed integer range gives back its first argument.
    EXPECT_EQ(generator.Range(5, 2), 5);
    for (int i = 0; i < 100; i++) {
        // The width of this range is 4294967295, which overflows a signed 32-bit subtraction.
        int v = generator.Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatRangeIncludesBothEnds) {
    RandomGenerator generator(2);
    // Starting at the opposite ends lets the first draw replace both.
    float low = 1, high = 0;
    for (int i = 0; i < 100'000; i++) {
        float v = generator.Range(0.25f, 0.75f);
        ASSERT_GE(v, 0.25f);
        ASSERT_LE(v, 0.75f);
        float u = generator.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        low = std::min(low, u);
        high = std::max(high, u);
        // Reversed float bounds still give a value between the two, unlike the integer form.
        float w = generator.Range(3.0f, -3.0f);
        ASSERT_GE(w, -3.0f);
        ASSERT_LE(w, 3.0f);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_EQ(generator.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, InsideUnitCircleStaysInsideAndFillsIt) {
    RandomGenerator generator(3);
    int quadrants[4] = {};
    int outerRing = 0;
    for (int i = 0; i < 20'000; i++) {
        auto p = generator.InsideUnitCircle();
        float r2 = p.x * p.x + p.y * p.y;
        ASSERT_LE(r2, 1.0f);
        // Negative x adds 1 and negative y adds 2, so a point with both negative lands in slot 3.
        // An even spread puts about 5000 points in each slot.
        quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)]++;
        // The limit is 0.9 squared, which avoids a square root. Picking the radius evenly would
        // put only 10 % of the points out here.
        if (r2 > 0.81f) outerRing++;
    }
    for (int q : quadrants)
        EXPECT_GT(q, 4500);
    // Uniform over the area: the ring 0.9 < r <= 1 holds 19 % of the points.
    EXPECT_NEAR(outerRing / 20'000.0, 0.19, 0.02);
    auto p = Random::insideUnitCircle();
    EXPECT_LE(p.x * p.x + p.y * p.y, 1.0f);
}

TEST(Random, DoubleInHalfOpenUnitInterval) {
    RandomGenerator generator(4);
    for (int i = 0; i < 10'000; i++) {
        double v = generator.NextDouble();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
}

}  // namespace
