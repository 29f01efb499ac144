#pragma once

#include <cstdint>

#include "engine/core/WorldSystem.h"
#include "engine/random/Random.h"

namespace horde {

/// Hands each agent of a world the seed of its own generator (wandering, jitter): the game seed
/// mixed with the agent's number in the world. So the game seed decides the agents' draws, which never
/// take from the game's own sequence; counting per world rather than per process makes two runs with
/// the same game seed in one process play alike.
class AgentSeeds final : public WorldSystem {
public:
    std::uint32_t Next() {
        // splitmix64's finaliser: neighbouring numbers and seeds give unrelated streams.
        std::uint64_t z = Random::GameSeed() + 0x9E3779B97F4A7C15ull * ++seeded;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
    }

private:
    std::uint64_t seeded = 0;
};

}  // namespace horde
