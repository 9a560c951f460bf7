#pragma once
// Seedable, deterministic random numbers: the same seed gives the same sequence on every platform and
// build (xoshiro128**, seeded through splitmix64). RandomGenerator is an instance; Random is the global
// generator behind static calls (Range, value, InitState). The global one is meant for the main thread.
#include <array>
#include <cstdint>

namespace engine {

// A point from insideUnitCircle (kept free of the math types so that this header stands alone).
struct RandomPoint2 {
    float x = 0;
    float y = 0;
};

class RandomGenerator {
  public:
    using State = std::array<uint32_t, 4>;

    explicit RandomGenerator(uint64_t seed = 0) { Seed(seed); }
    static RandomGenerator FromState(const State& state);

    void Seed(uint64_t seed);
    const State& GetState() const { return state; }
    // An all-zero state (which would only give zeros) is replaced by the state of seed 0.
    void SetState(const State& newState);

    uint32_t NextUInt();
    uint64_t NextULong();
    // [min, max) for ints; min when max <= min.
    int Range(int min, int max);
    // [min, max] for floats (either order of the ends).
    float Range(float min, float max);
    // [0, 1], both ends included.
    float Value();
    // [0, 1), for callers that need the top excluded.
    double NextDouble();
    // A uniformly distributed point with x*x + y*y <= 1.
    RandomPoint2 InsideUnitCircle();

  private:
    State state{};
};

class Random {
  public:
    static void InitState(int seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
    static RandomPoint2 insideUnitCircle();
    // The generator's whole state, to save and later restore a sequence.
    static RandomGenerator::State state();
    static void SetState(const RandomGenerator::State& state);
    // The global generator itself.
    static RandomGenerator& Generator();
};

}  // namespace engine
