#pragma once

#include <array>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace horde {

/// What an enemy agent does while it has no target.
enum class WanderMode {
    Stationary,  ///< stays where it is, turning only to face a target
    Wander,      ///< walks to random points in straight reach around its home, pausing between them
    FollowRoute  ///< walks its route points once, in order, then stays at the last one
};

template <>
struct EnumNames<WanderMode> {
    static constexpr std::array<std::string_view, 3> names{"Stationary", "Wander", "FollowRoute"};
};

}  // namespace horde
