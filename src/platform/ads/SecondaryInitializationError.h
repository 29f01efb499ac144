#pragma once

#include <array>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace horde {

/// Why the secondary network did not initialise.
enum class SecondaryInitializationError {
    InternalError,    ///< the network itself failed
    InvalidArgument,  ///< the game identifier is not seven decimal digits
};

template <>
struct EnumNames<SecondaryInitializationError> {
    static constexpr std::array<std::string_view, 2> names{"InternalError", "InvalidArgument"};
};

}  // namespace horde
