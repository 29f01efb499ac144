/*
 * Enters the zone's three component types in the global type registry, each under a string that
 * equals its class name.
 */
#include "game/zone/ZoneTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/zone/BRS_ChangeCircle.h"
#include "game/zone/BRS_ZoneDamage.h"
#include "game/zone/ChangeCircle.h"

namespace horde {

void ZoneTypes::Register() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<BRS_ChangeCircle>("BRS_ChangeCircle");
    registry.Register<ChangeCircle>("ChangeCircle");
    registry.Register<BRS_ZoneDamage>("BRS_ZoneDamage");
}

}  // namespace horde
