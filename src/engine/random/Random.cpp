/*
 * Steps one shared 64-bit state by a fixed odd constant and scrambles it into each draw, from
 * which the integer and float ranges are derived. Every draw moves that state, so results depend
 * on the order of calls.
 */
#include "engine/random/Random.h"

#include <chrono>

namespace horde {

std::uint64_t Random::state = 0x9E3779B97F4A7C15ull;
std::uint64_t Random::gameSeed = Random::state;
std::uint64_t Random::seedings = 0;

void Random::Seed(std::uint64_t seed) {
    state = seed;
    gameSeed = seed;
    ++seedings;
}

void Random::SeedFromClock() {
    Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

// splitmix64: small, fast, and every seed (zero included) gives a full-period sequence.
std::uint64_t Random::Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Returning before Next leaves the sequence where it was, and keeps span from being zero
    // below.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first, because INT_MAX - INT_MIN does not fit in an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // With a span of 6, UINT64_MAX % 6 is 3, so the 4 highest draws are drawn again.
    std::uint64_t draw = Next();
    while (draw >= limit) {
        draw = Next();
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace horde
