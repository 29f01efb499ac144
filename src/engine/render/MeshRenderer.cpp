/*
 * Lists the mesh kind and colour for reflection under their names.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/reflect/Reflector.h"

namespace horde {

void MeshRenderer::Reflect(Reflector& r) {
    r.Field("mesh", &MeshRenderer::mesh);
    r.Field("color", &MeshRenderer::color);
}

}  // namespace horde
