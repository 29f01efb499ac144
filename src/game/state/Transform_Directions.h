#pragma once

#include <cstdint>

namespace horde {

/// What a looping prop animates. Stored as a 32-bit integer; never renumber.
enum class Transform_Directions : std::int32_t {
    Move = 0,
    Rotate = 1,
    Scale = 2,
};

}  // namespace horde
