#pragma once

#include <cstdint>

namespace horde {

/// Kind of a dropped pickup. Stored as a 32-bit integer; never renumber.
enum class PickUpType : std::int32_t {
    Health = 0,
    Coins = 1,
    Ammo = 2,
};

}  // namespace horde
