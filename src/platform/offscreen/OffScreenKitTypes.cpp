/*
 * Enters OffScreenMarker in the global type registry under the name "OffScreenMarker".
 */
#include "platform/offscreen/OffScreenKitTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "platform/offscreen/OffScreenMarker.h"

namespace horde {

void OffScreenKitTypes::Register() {
    TypeRegistry::Global().Register<OffScreenMarker>("OffScreenMarker");
}

}  // namespace horde
