/*
 * Lists the places a banner can take and gives each a text name by specialising EnumNames.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace horde {

/// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

template <>
struct EnumNames<AdPosition> {
    // In enumerator order: TopLeft, value 2, is names[2].
    static constexpr std::array<std::string_view, 7> names{"Top",        "Bottom",      "TopLeft", "TopRight",
                                                           "BottomLeft", "BottomRight", "Center"};
};

}  // namespace horde
