/*
 * Enters the match components in the global type registry, each under a string equal to its class
 * name.
 */
#include "game/match/MatchTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/match/GameManager.h"
#include "game/match/ZombieDead.h"

namespace horde {

void MatchTypes::Register() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<GameManager>("GameManager");
    registry.Register<ZombieDead>("ZombieDead");
}

}  // namespace horde
