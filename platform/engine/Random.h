// The game's one random source. Seeded, portable (same numbers on every compiler and machine),
// so tests and scripted runs repeat exactly.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    // Uniform integer in [min, max); returns min when the range is empty.
    int Range(int min, int max);
    // Uniform float in [min, max].
    float Range(float min, float max);
    // Uniform float in [0, 1).
    float Value();
    std::uint64_t Next();

private:
    std::uint64_t state_[4];
};

} // namespace engine
