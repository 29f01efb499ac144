/*
 * Installs both kits and the identifier source over the one AdSimulation of the current world, so
 * none of them may be used once that simulation is gone.
 */
#include "platform/ads/AdSimulatedNetworks.h"

#include <memory>

#include "engine/core/World.h"
#include "platform/ads/AdSimulatedPrimaryKit.h"
#include "platform/ads/AdSimulatedSecondaryKit.h"
#include "platform/ads/AdSimulation.h"
#include "services/ads/AdNetworkKit.h"

namespace horde {

void AdSimulatedNetworks::Install(AdNetworkKit& kit) {
    AdSimulation& simulation = World::Current().GetSystem<AdSimulation>();
    kit.Install(std::make_unique<AdSimulatedPrimaryKit>(simulation));
    kit.Install(std::make_unique<AdSimulatedSecondaryKit>(simulation));
    // Reads the settings at each call, so identifiers replaced by a later Configure are picked up.
    kit.InstallIdentifiers(
        [&simulation]() -> const AdIdentifiers& { return simulation.Settings().identifiers; });
}

}  // namespace horde
