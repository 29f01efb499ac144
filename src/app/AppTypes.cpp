/*
 * Registers the game's types, then binds the ad network kit to the function that installs the
 * simulated networks.
 */
#include "app/AppTypes.h"

#include "game/GameTypes.h"
#include "platform/ads/AdSimulatedNetworks.h"
#include "services/ads/AdNetworkKit.h"

namespace horde {

void AppTypes::Register() {
    GameTypes::Register();
    AdNetworkKit::Bind(&AdSimulatedNetworks::Install);
}

}  // namespace horde
