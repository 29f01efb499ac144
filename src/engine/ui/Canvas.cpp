/*
 * Exposes the canvas's sorting order to reflection under its own name.
 */
#include "engine/ui/Canvas.h"

#include "engine/reflect/Reflector.h"

namespace horde {

void Canvas::Reflect(Reflector& r) {
    r.Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace horde
