#pragma once

#include <array>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace horde {

/// Which of the two simulated networks an ad comes from.
enum class AdNetworkKind { Primary, Secondary };

template <>
struct EnumNames<AdNetworkKind> {
    static constexpr std::array<std::string_view, 2> names{"Primary", "Secondary"};
};

}  // namespace horde
