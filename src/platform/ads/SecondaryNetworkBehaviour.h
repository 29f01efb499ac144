#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/ads/SecondaryAdListener.h"

namespace horde {

/// How the simulated secondary network behaves in this run.
struct SecondaryNetworkBehaviour {
    /// Share of loads that get an ad, from 0 to 1; the others fail with NoFill.
    float fillRate = 1.0f;
    /// Real seconds from a load (or the initialisation) to its report.
    float loadDelay = 0.5f;
    /// When set, every load fails with this error.
    std::optional<SecondaryLoadError> loadError;
    /// Initialisation is reported as failed.
    bool initialisationFails = false;
    /// When set, every show fails with this error.
    std::optional<SecondaryShowError> showError;
    /// The placements the publisher's account holds; others fail with InvalidArgument.
    std::vector<std::string> placements{"Interstitial_Android", "Rewarded_Android"};
};

}  // namespace horde
