#include "engine/core/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace horde {

void EngineTypes::Register() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<Transform>("Transform");
    registry.Register<Collider>("Collider");
    registry.Register<BoxCollider, Collider>("BoxCollider");
    registry.Register<SphereCollider, Collider>("SphereCollider");
    registry.Register<CapsuleCollider, Collider>("CapsuleCollider");
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<CharacterMover>("CharacterMover");
    UiTypes::Register();
    AudioTypes::Register();
    AnimTypes::Register();
    RenderTypes::Register();
}

void Transform::Reflect(Reflector&) {
    // Position, rotation and scale are written on the object itself in scene files.
}

}  // namespace horde
