#pragma once

#include <array>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace horde {

/// Why the secondary network could not show a placement.
enum class SecondaryShowError {
    NotInitialized,    ///< the network is not initialised
    NotReady,          ///< the placement holds no loaded ad
    VideoPlayerError,  ///< the ad's video could not be played
    InvalidArgument,   ///< no such placement
    NoConnection,      ///< no connection to the ad server
    AlreadyShowing,    ///< another full-screen ad is on the screen
    InternalError,     ///< the network itself failed
};

template <>
struct EnumNames<SecondaryShowError> {
    static constexpr std::array<std::string_view, 7> names{
        "NotInitialized", "NotReady",       "VideoPlayerError", "InvalidArgument",
        "NoConnection",   "AlreadyShowing", "InternalError"};
};

}  // namespace horde
