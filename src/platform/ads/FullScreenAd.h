#pragma once

#include <optional>
#include <string>

#include "platform/ads/AdSimulationValues.h"

namespace horde {

/// The full-screen ad on the screen, as the window draws it and the headless driver sees it. It holds
/// no ad-unit identifier: those are never shown.
struct FullScreenAd {
    AdNetworkKind network = AdNetworkKind::Primary;
    /// The primary network's ad format. The secondary network shows placements, whose format it does not
    /// know: it shows the placement name instead.
    std::optional<AdFormat> format;
    /// The secondary network's placement name; empty for the primary network.
    std::string placement;
    /// Real seconds it has been on the screen, at most `length`.
    float elapsed = 0.0f;
    float length = 0.0f;
    float skipOffset = 0.0f;

    bool HasEnded() const { return elapsed >= length; }
    /// Skipping is offered from `skipOffset` until the ad ends.
    bool CanSkip() const { return elapsed >= skipOffset && !HasEnded(); }
};

}  // namespace horde
