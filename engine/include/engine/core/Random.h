#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one uniform random source of the process. Seed it for repeatable runs.
class Random {
public:
    static void Seed(uint64_t seed) { Engine().seed(seed); }
    // Uniform in [min, max): the upper bound is excluded; returns min when max <= min.
    static int Range(int min, int max);
    // Uniform in [min, max]: both bounds included.
    static float Range(float min, float max);
    static float value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937_64& Engine();
};

} // namespace engine
