#include "platform/player/PlayerKitTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "platform/player/ExplosiveProp.h"
#include "platform/player/HealthReadout.h"
#include "platform/player/LookController.h"
#include "platform/player/PlayerController.h"
#include "platform/player/Weapon.h"
#include "platform/player/WeaponHitHandler.h"
#include "platform/player/WeaponSwitcher.h"

namespace horde {

void PlayerKitTypes::Register() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<PlayerController>("PlayerController");
    registry.Register<LookController>("LookController");
    registry.Register<WeaponSwitcher>("WeaponSwitcher");
    registry.Register<Weapon>("Weapon");
    registry.Register<WeaponHitHandler>("WeaponHitHandler");
    registry.Register<ExplosiveProp>("ExplosiveProp");
    registry.Register<HealthReadout>("HealthReadout");
}

}  // namespace horde
