#pragma once

#include <string>

namespace horde {

/// The publisher's identifiers at the two networks. They belong to the publisher's accounts: they are
/// settings (the ad settings file), never content, and are never logged or shown to the player. The
/// defaults are the accounts of this build.
struct AdIdentifiers {
    /// Primary ad unit of all five banner slots.
    std::string bannerID = "horde-primary-banner-01";
    /// Primary interstitial ad unit.
    std::string intersititalID = "horde-primary-interstitial-01";
    /// Primary rewarded-interstitial ad unit.
    std::string rewardedIntersititalID = "horde-primary-rewarded-interstitial-01";
    /// Primary rewarded ad unit.
    std::string rewardedID = "horde-primary-rewarded-01";
    /// Secondary network game identifier: seven decimal digits.
    std::string gameID = "4702913";

    /// Whether `id` has the form of a secondary game identifier.
    static bool IsGameIdentifier(const std::string& id);
};

}  // namespace horde
