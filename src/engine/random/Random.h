#pragma once

#include <cstdint>

namespace horde {

/// The one shared random generator. Seeded from the clock at start-up unless a seed is given
/// (`--seed`, or a test). Its draws are our own arithmetic on a 64-bit generator, so a seed gives the
/// same sequence on every platform and standard library.
class Random {
public:
    static void Seed(std::uint64_t seed);
    static void SeedFromClock();
    /// Where the generator stands: two runs that drew alike have equal states (replays compare it).
    static std::uint64_t State() { return state; }
    /// The seed of the last Seed call: kits seed their own streams from it, so the game seed decides
    /// them too while their draws leave this sequence alone.
    static std::uint64_t GameSeed() { return gameSeed; }
    /// How often the generator was seeded: a kit's stream starts again when this changes.
    static std::uint64_t Seedings() { return seedings; }

    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    static float Value();

private:
    static std::uint64_t Next();
    static std::uint64_t state;
    static std::uint64_t gameSeed;
    static std::uint64_t seedings;
};

}  // namespace horde
