#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/reflect/EnumNames.h"

// The values the game and the primary ad network pass each other.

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

/// A failed primary load, as the network reports it.
struct AdError {
    AdErrorCode code = AdErrorCode::InternalError;
    std::string message;
};

/// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

template <>
struct EnumNames<AdPosition> {
    static constexpr std::array<std::string_view, 7> names{"Top",        "Bottom",      "TopLeft", "TopRight",
                                                           "BottomLeft", "BottomRight", "Center"};
};

/// The size of a banner in density-independent pixels.
struct AdSize {
    int width = 0;
    int height = 0;

    /// The standard banner, 320 × 50.
    static constexpr AdSize Banner() { return {320, 50}; }
    /// The medium rectangle, 300 × 250.
    static constexpr AdSize MediumRectangle() { return {300, 250}; }

    bool operator==(const AdSize&) const = default;
};

/// A request for one ad from the primary network. The network's default request carries no targeting
/// (no keywords, no content address); the game never adds any, so a request holds nothing. Every load
/// takes a request of its own.
class AdRequest {};

/// What a rewarded ad says the viewer earned. The game ignores both values; the reward it grants is
/// decided by the purpose written before the ad was asked for.
struct AdReward {
    std::string type;
    double amount = 0.0;
};

}  // namespace horde
