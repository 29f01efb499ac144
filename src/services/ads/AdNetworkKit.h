#pragma once

// The two ad networks as the game uses them.
//
// The game reaches the networks only through AdPrimaryKit and AdSecondaryKit, which it takes from
// `world.GetSystem<AdNetworkKit>()`. Which networks a new kit holds is bound once at start-up by the
// executable (the app binds the simulated networks of platform/ads, whose every callback is posted to
// the main thread and runs there between frames' work, never inside a call into the kit); a test
// installs small fakes instead. The publisher's identifiers come from the bound networks' settings,
// never from content.

#include <functional>
#include <memory>

#include "engine/core/WorldSystem.h"
#include "services/ads/AdIdentifiers.h"
#include "services/ads/AdPrimaryKit.h"
#include "services/ads/AdSecondaryKit.h"

namespace horde {

/// Hands the game its two ad networks.
class AdNetworkKit final : public WorldSystem {
public:
    /// Fills a new kit with the networks this executable uses.
    using Binding = void (*)(AdNetworkKit& kit);

    /// Sets the binding every kit made from now on starts with; nullptr leaves new kits empty.
    static void Bind(Binding binding);

    /// Belongs to the current world; starts with the bound networks.
    AdNetworkKit();

    /// Throw std::logic_error when no network was bound or installed.
    AdPrimaryKit& Primary();
    AdSecondaryKit& Secondary();
    /// The publisher's identifiers: from the bound networks' settings, else this build's defaults.
    const AdIdentifiers& Identifiers() const;

    /// Replaces a network (the binding, or a test's fake); install before the ad service is created.
    void Install(std::unique_ptr<AdPrimaryKit> network) { primary = std::move(network); }
    void Install(std::unique_ptr<AdSecondaryKit> network) { secondary = std::move(network); }
    /// Where the identifiers are read from, each time they are asked for (settings may change).
    void InstallIdentifiers(std::function<const AdIdentifiers&()> source) { identifiers = std::move(source); }

private:
    std::unique_ptr<AdPrimaryKit> primary;
    std::unique_ptr<AdSecondaryKit> secondary;
    std::function<const AdIdentifiers&()> identifiers;
};

}  // namespace horde
