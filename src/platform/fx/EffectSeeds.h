#pragma once

#include <cstdint>

#include "engine/core/WorldSystem.h"

namespace horde {

/// Hands each particle effect of a world the seed of its own generator. Counting per world rather than
/// per process makes two runs of one seed in one process (a recording and its replay) play alike.
class EffectSeeds final : public WorldSystem {
public:
    std::uint32_t Next() { return 0x85EBCA6Bu * ++seeded; }

private:
    std::uint32_t seeded = 0;
};

}  // namespace horde
