/*
 * Enters the rendering components in the global registry, each directly under Component because no
 * other base is named. A repeated call finds them registered and changes nothing.
 */
#include "engine/render/RenderTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace horde {

void RenderTypes::Register() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<Light>("Light");
}

}  // namespace horde
