/*
 * Enters the camera rig components in the global type registry, each under a string equal to its
 * class name, so renaming a class alone leaves its registered name unchanged.
 */
#include "platform/camrig/CameraRigKitTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "platform/camrig/CameraBrain.h"
#include "platform/camrig/DollyCart.h"
#include "platform/camrig/SmoothTrack.h"
#include "platform/camrig/VirtualCamera.h"

namespace horde {

void CameraRigKitTypes::Register() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<SmoothTrack>("SmoothTrack");
    registry.Register<DollyCart>("DollyCart");
    registry.Register<VirtualCamera>("VirtualCamera");
    registry.Register<CameraBrain>("CameraBrain");
}

}  // namespace horde
