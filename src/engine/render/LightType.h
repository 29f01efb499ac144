#pragma once

#include <array>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace horde {

/// Directional light shines along its object's forward axis from infinitely far; a point light
/// shines in all directions up to its range; a spot light in a cone along forward.
enum class LightType { Directional, Point, Spot };

/// The names scene files use, in the enum's order.
template <>
struct EnumNames<LightType> {
    static constexpr std::array<std::string_view, 3> names{"Directional", "Point", "Spot"};
};

}  // namespace horde
