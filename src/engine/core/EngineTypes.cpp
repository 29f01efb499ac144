#include "engine/core/EngineTypes.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace horde {

void EngineTypes::Register() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<Transform>("Transform");
}

void Transform::Reflect(Reflector&) {
    // Position, rotation and scale are written on the object itself in scene files.
}

}  // namespace horde
