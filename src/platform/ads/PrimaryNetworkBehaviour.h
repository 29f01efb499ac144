#pragma once

#include <optional>

#include "services/ads/AdValues.h"

namespace horde {

/// How the simulated primary network behaves in this run.
struct PrimaryNetworkBehaviour {
    /// Share of loads that get an ad, from 0 to 1; the others fail with NoFill.
    float fillRate = 1.0f;
    /// Real seconds from a load (or the initialisation) to its report.
    float loadDelay = 0.5f;
    /// When set, every load fails with this error.
    std::optional<AdErrorCode> loadError;
    /// The network never initialises: its completion is still reported, but every load fails.
    bool initialisationFails = false;
};

}  // namespace horde
