#include "platform/ads/AdFill.h"

#include "engine/random/Random.h"

namespace horde {

namespace {

constexpr std::uint64_t golden = 0x9E3779B97F4A7C15ull;

std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

bool AdFill::Draw(float fillRate) {
    if (fillRate >= 1.0f) {
        return true;
    }
    if (fillRate <= 0.0f) {
        return false;
    }
    // 24 random bits over 2^24 - 1, as the game generator's values.
    const float value = static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1u);
    return value < fillRate;
}

// splitmix64, started from the game seed and the stream number whenever the game is seeded again.
std::uint64_t AdFill::Next() {
    if (seeding != Random::Seedings()) {
        seeding = Random::Seedings();
        state = Mix(Random::GameSeed() + golden * stream);
    }
    return Mix(state += golden);
}

}  // namespace horde
