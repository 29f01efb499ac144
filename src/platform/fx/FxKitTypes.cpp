/*
 * Enters ParticleEffect in the global type registry under the name "ParticleEffect".
 */
#include "platform/fx/FxKitTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "platform/fx/ParticleEffect.h"

namespace horde {

void FxKitTypes::Register() {
    TypeRegistry::Global().Register<ParticleEffect>("ParticleEffect");
}

}  // namespace horde
