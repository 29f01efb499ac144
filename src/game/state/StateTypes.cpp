/*
 * Enters both components in the global type registry under literal names, which do not follow when
 * a class is renamed.
 */
#include "game/state/StateTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/state/LoadingPanelScript.h"
#include "game/state/Splash.h"

namespace horde {

void StateTypes::Register() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<Splash>("Splash");
    registry.Register<LoadingPanelScript>("LoadingPanelScript");
}

}  // namespace horde
