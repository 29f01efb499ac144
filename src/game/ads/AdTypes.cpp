/*
 * Adds the ad service's component to the global type registry by name.
 */
#include "game/ads/AdTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdManager.h"

namespace horde {

void AdTypes::Register() {
    TypeRegistry::Global().Register<AdManager>("AdManager");
}

}  // namespace horde
