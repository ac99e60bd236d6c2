/*
 * Expands one seed into four state words and draws 64-bit numbers from them, which the range and
 * value functions reduce to integers or floats. Each accepted or rejected draw advances the same
 * state, so the order of calls decides the results.
 */
#include "platform/engine/Random.h"

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances the seed through its reference, so the words differ and even seed 0 avoids
    // the all-zero state, which would only ever yield zeros.
    for (auto& s : state_)
        s = SplitMix(seed);
}

// xoshiro256**
std::uint64_t Random::Next() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits keeps the full int range from overflowing.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the draw exactly uniform.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    // With a span of 10 the limit ends in ...610, so the last six 64-bit values are drawn again.
    do {
        draw = Next();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // The top 24 bits fit a float exactly, so the largest result is 1 - 1/16777216 and never
    // rounds up to 1.
    return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    const float u = static_cast<float>(Next() >> 40) * (1.0f / 16777215.0f); // [0, 1]
    return min + (max - min) * u;
}

} // namespace engine
