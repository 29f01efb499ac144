/*
 * Enters the level types into the global type registry, each under a string equal to its class
 * name. It is the one place in this folder's shown code that ties those names to the classes.
 */
#include "game/level/LevelTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/level/EdgeClimbTriggerActivate.h"
#include "game/level/HoldPositionTriger.h"
#include "game/level/Injector.h"
#include "game/level/MoveOrRotator.h"
#include "game/level/PickUp.h"
#include "game/level/RPG.h"
#include "game/level/Rotator.h"
#include "game/level/SetUpSemiTimerLevel.h"
#include "game/level/SimpleTrigger.h"
#include "game/level/SniperLoseTrigger.h"
#include "game/level/TriggerCinematics.h"
#include "game/level/WinOrLoseTrigger.h"

namespace horde {

// The template argument picks the class and the string the name it is registered under; nothing
// checks that the two agree, so change them together. A type also needs its header included above,
// as the registry's template is given the class itself. LevelEvents has no entry, being a plain
// static helper and not a component.
void LevelTypes::Register() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<WinOrLoseTrigger>("WinOrLoseTrigger");
    registry.Register<SimpleTrigger>("SimpleTrigger");
    registry.Register<SniperLoseTrigger>("SniperLoseTrigger");
    registry.Register<TriggerCinematics>("TriggerCinematics");
    registry.Register<HoldPositionTriger>("HoldPositionTriger");
    registry.Register<SetUpSemiTimerLevel>("SetUpSemiTimerLevel");
    registry.Register<EdgeClimbTriggerActivate>("EdgeClimbTriggerActivate");
    registry.Register<PickUp>("PickUp");
    registry.Register<Injector>("Injector");
    registry.Register<RPG>("RPG");
    registry.Register<MoveOrRotator>("MoveOrRotator");
    registry.Register<Rotator>("Rotator");
}

}  // namespace horde
