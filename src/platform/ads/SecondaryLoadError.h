#pragma once

#include <array>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace horde {

/// Why the secondary network could not load a placement.
enum class SecondaryLoadError {
    InitializeFailed,  ///< the network is not initialised
    InternalError,     ///< the network itself failed
    InvalidArgument,   ///< no such placement
    NoFill,            ///< the server had no ad to give
    Timeout,           ///< the server did not answer in time
};

template <>
struct EnumNames<SecondaryLoadError> {
    static constexpr std::array<std::string_view, 5> names{"InitializeFailed", "InternalError",
                                                           "InvalidArgument", "NoFill", "Timeout"};
};

}  // namespace horde
