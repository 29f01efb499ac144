#pragma once

// The two ad networks as the game uses them.
//
// The game reaches the networks only through AdPrimaryKit and AdSecondaryKit, which it takes from
// `world.GetSystem<AdNetworkKit>()`. By default they are the simulated networks of
// platform/ads (AdSimulation), adapted so that every network callback is posted to the main thread
// and runs there between frames' work, never inside a call into the kit; a test installs small fakes
// instead. The publisher's identifiers come from the ad settings, never from content. The value types
// the calls pass (AdRequest, AdSize, AdPosition, AdError, AdReward, SecondaryAdListener and the
// secondary network's error and completion enumerations) are the platform kit's own, from platform/ads.

#include <memory>

#include "engine/core/WorldSystem.h"
#include "game/kits/AdPrimaryKit.h"
#include "game/kits/AdSecondaryKit.h"
#include "platform/ads/AdIdentifiers.h"

namespace horde {

class AdSimulation;

/// Hands the game its two ad networks.
class AdNetworkKit final : public WorldSystem {
public:
    /// Belongs to the current world.
    AdNetworkKit();

    AdPrimaryKit& Primary();
    AdSecondaryKit& Secondary();
    /// The publisher's identifiers, from the ad settings.
    const AdIdentifiers& Identifiers() const;

    /// Replaces a network (tests); install before the ad service is created.
    void Install(std::unique_ptr<AdPrimaryKit> network) { primary = std::move(network); }
    void Install(std::unique_ptr<AdSecondaryKit> network) { secondary = std::move(network); }

private:
    AdSimulation& simulation;
    std::unique_ptr<AdPrimaryKit> primary;
    std::unique_ptr<AdSecondaryKit> secondary;
};

}  // namespace horde
