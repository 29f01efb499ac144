#include "game/kits/AdNetworkKit.h"

#include "engine/core/World.h"
#include "game/kits/AdSimulatedPrimaryKit.h"
#include "game/kits/AdSimulatedSecondaryKit.h"
#include "platform/ads/AdSimulation.h"

namespace horde {

AdNetworkKit::AdNetworkKit() : simulation(World::Current().GetSystem<AdSimulation>()) {}

AdPrimaryKit& AdNetworkKit::Primary() {
    if (!primary) {
        primary = std::make_unique<AdSimulatedPrimaryKit>(simulation);
    }
    return *primary;
}

AdSecondaryKit& AdNetworkKit::Secondary() {
    if (!secondary) {
        secondary = std::make_unique<AdSimulatedSecondaryKit>(simulation);
    }
    return *secondary;
}

const AdIdentifiers& AdNetworkKit::Identifiers() const {
    return simulation.Settings().identifiers;
}

}  // namespace horde
