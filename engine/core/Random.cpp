/*
 * Produces random numbers from a state of four 32-bit words. Each result comes from one or more
 * NextUInt calls, so the sequence depends on the seed and on the order and kind of the calls made
 * since. The static Random functions forward to one shared generator, so all their callers draw
 * from the same sequence.
 */
#include "engine/core/Random.h"

#include <bit>
#include <random>

namespace engine {
namespace {

// Advances x by a fixed step and returns a scrambled copy, so successive calls on one x give
// different words even for seed 0.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

RandomGenerator RandomGenerator::FromState(const State& state) {
    RandomGenerator generator;
    generator.SetState(state);
    return generator;
}

void RandomGenerator::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix64(x);
    uint64_t b = SplitMix64(x);
    state = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
             static_cast<uint32_t>(b >> 32)};
    if (state == State{}) state[0] = 1;
}

void RandomGenerator::SetState(const State& newState) {
    if (newState == State{}) {
        Seed(0);
        return;
    }
    state = newState;
}

uint32_t RandomGenerator::NextUInt() {
    // The result is taken from the state before it is advanced. The updates below depend on their
    // order, and t has to be saved before state[1] changes.
    uint32_t result = std::rotl(state[1] * 5, 7) * 9;
    uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = std::rotl(state[3], 11);
    return result;
}

uint64_t RandomGenerator::NextULong() {
    // The first draw is stored in its own statement, which fixes it as the high half.
    uint64_t high = NextUInt();
    return (high << 32) | NextUInt();
}

int RandomGenerator::Range(int min, int max) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (max <= min) return min;
    // Unbiased bounded integers: multiply-shift with rejection of the short last interval.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // The high 32 bits of the product are the offset from min. With a span of 10, the draw
    // 2147483649 gives offset 5 and low part 10, which is accepted. The draw 2147483648 has low
    // part 0, under the threshold of 6, and is drawn again. The threshold is below span, so the
    // costly modulo is needed only when low is below span too.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(min + static_cast<int64_t>(product >> 32));
}

float RandomGenerator::Range(float min, float max) {
    // Dividing by the largest 32-bit value lets t reach exactly 1; the clamp below catches results
    // rounded past an end.
    double t = static_cast<double>(NextUInt()) / 4294967295.0;
    auto result = static_cast<float>(min + (static_cast<double>(max) - min) * t);
    float low = min < max ? min : max;
    float high = min < max ? max : min;
    return result < low ? low : (result > high ? high : result);
}

float RandomGenerator::Value() {
    auto result = static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
    return result > 1.0f ? 1.0f : result;
}

double RandomGenerator::NextDouble() {
    // The top 53 bits fill a double's precision exactly, so the largest result is 1 - 2^-53.
    return static_cast<double>(NextULong() >> 11) * 0x1.0p-53;
}

// Uses two draws per attempt, so the number of draws a call takes varies.
RandomPoint2 RandomGenerator::InsideUnitCircle() {
    // Rejection from the enclosing square: exact in float and uniform.
    while (true) {
        float x = Range(-1.0f, 1.0f);
        float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

RandomGenerator& Random::Generator() {
    // Seeded from the system on first use, so runs differ unless InitState or SetState is called.
    static RandomGenerator generator{(static_cast<uint64_t>(std::random_device{}()) << 32) |
                                     std::random_device{}()};
    return generator;
}

void Random::InitState(int seed) {
    Generator().Seed(static_cast<uint64_t>(static_cast<int64_t>(seed)));
}
int Random::Range(int min, int max) {
    return Generator().Range(min, max);
}
float Random::Range(float min, float max) {
    return Generator().Range(min, max);
}
float Random::value() {
    return Generator().Value();
}
RandomPoint2 Random::insideUnitCircle() {
    return Generator().InsideUnitCircle();
}
RandomGenerator::State Random::state() {
    return Generator().GetState();
}
void Random::SetState(const RandomGenerator::State& state) {
    Generator().SetState(state);
}

}  // namespace engine
