/*
 * Enters the three menu component types into the global type registry, each under a string equal
 * to its class name, so a renamed class needs its string checked too.
 */
#include "game/menu/ShopTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/menu/LevelManager.h"
#include "game/menu/WeaponRotatorZoneForWeaponPanel.h"
#include "game/menu/WeaponSelectionManager.h"

namespace horde {

void ShopTypes::Register() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<LevelManager>("LevelManager");
    registry.Register<WeaponSelectionManager>("WeaponSelectionManager");
    registry.Register<WeaponRotatorZoneForWeaponPanel>("WeaponRotatorZoneForWeaponPanel");
}

}  // namespace horde
