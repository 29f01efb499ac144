#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace horde {

/// What a looping prop animates. Stored as a 32-bit integer; never renumber.
enum class Transform_Directions : std::int32_t {
    Move = 0,
    Rotate = 1,
    Scale = 2,
};

/// Scene files name the members.
template <>
struct EnumNames<Transform_Directions> {
    static constexpr std::array<std::string_view, 3> names{"Move", "Rotate", "Scale"};
};

}  // namespace horde
