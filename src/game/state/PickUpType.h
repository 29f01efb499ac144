#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace horde {

/// Kind of a dropped pickup. Stored as a 32-bit integer; never renumber.
enum class PickUpType : std::int32_t {
    Health = 0,
    Coins = 1,
    Ammo = 2,
};

/// Scene files name the members.
template <>
struct EnumNames<PickUpType> {
    static constexpr std::array<std::string_view, 3> names{"Health", "Coins", "Ammo"};
};

}  // namespace horde
