#pragma once

#include <cstdint>

#include "engine/core/WorldSystem.h"

namespace horde {

/// Hands each agent of a world the seed of its own generator (wandering, jitter). Counting per world
/// rather than per process makes two runs with the same game seed in one process play alike.
class AgentSeeds final : public WorldSystem {
public:
    std::uint32_t Next() { return 0x9E3779B9u * ++seeded; }

private:
    std::uint32_t seeded = 0;
};

}  // namespace horde
