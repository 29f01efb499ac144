/*
 * Adds the enemy components to the global type registry by name.
 */
#include "platform/enemy/EnemyKitTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/enemy/NavGridArea.h"

namespace horde {

void EnemyKitTypes::Register() {
    TypeRegistry& registry = TypeRegistry::Global();
    // The name is a separate literal, so renaming the class leaves it unchanged.
    registry.Register<EnemyAgent>("EnemyAgent");
    registry.Register<NavGridArea>("NavGridArea");
}

}  // namespace horde
