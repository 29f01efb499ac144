/*
 * Enters the two animation components in the global TypeRegistry, under the same names that
 * EngineTypes::Register gives them.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Timeline.h"
#include "engine/reflect/TypeRegistry.h"

namespace horde {

void AnimTypes::Register() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<Animator>("Animator");
    registry.Register<Timeline>("Timeline");
}

}  // namespace horde
