/*
 * Enters two menu components in the global type registry, each under a string that equals its C++
 * class name.
 */
#include "game/menu/MenuTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/menu/IntegrationDailyRewards.h"
#include "game/menu/MainMenuManager.h"

namespace horde {

void MenuTypes::Register() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<MainMenuManager>("MainMenuManager");
    registry.Register<IntegrationDailyRewards>("IntegrationDailyRewards");
}

}  // namespace horde
