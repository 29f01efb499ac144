#pragma once

#include <array>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace horde {

/// Why the primary network could not load an ad.
enum class AdErrorCode {
    InternalError,   ///< the network itself failed (also: it did not initialise)
    InvalidRequest,  ///< the request was malformed (an empty ad-unit identifier)
    NetworkError,    ///< no connection to the ad server
    NoFill,          ///< the server had no ad to give
};

template <>
struct EnumNames<AdErrorCode> {
    static constexpr std::array<std::string_view, 4> names{"InternalError", "InvalidRequest", "NetworkError",
                                                           "NoFill"};
};

}  // namespace horde
