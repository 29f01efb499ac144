#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/reflect/EnumNames.h"

// The secondary ad network's callbacks and the values they carry.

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

/// How a secondary show ended: played to its end, or left early (skipped or closed).
enum class SecondaryShowCompletionState { Completed, Skipped };

template <>
struct EnumNames<SecondaryShowCompletionState> {
    static constexpr std::array<std::string_view, 2> names{"Completed", "Skipped"};
};

/// The callbacks of the secondary network. One listener is handed to Initialize, Load and Show; each
/// call reports through the members of its own kind. Members left empty are not called.
struct SecondaryAdListener {
    // Initialize.
    std::function<void()> onInitializationComplete;
    std::function<void(SecondaryInitializationError, const std::string& message)> onInitializationFailed;
    // Load (placement first).
    std::function<void(const std::string& placement)> onLoaded;
    std::function<void(const std::string& placement, SecondaryLoadError, const std::string& message)>
        onFailedToLoad;
    // Show (placement first).
    std::function<void(const std::string& placement)> onShowStart;
    std::function<void(const std::string& placement)> onShowClick;
    std::function<void(const std::string& placement, SecondaryShowError, const std::string& message)>
        onShowFailure;
    std::function<void(const std::string& placement, SecondaryShowCompletionState)> onShowComplete;
};

}  // namespace horde
