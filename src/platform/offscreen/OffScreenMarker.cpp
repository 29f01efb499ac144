/*
 * Exposes the marker's colour and distance limit to reflection and keeps the marker listed in the
 * world's OffScreenMarkers from enable to disable. The limit is only stored here, not applied.
 */
#include "platform/offscreen/OffScreenMarker.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflector.h"
#include "platform/offscreen/OffScreenMarkers.h"

namespace horde {

void OffScreenMarker::Reflect(Reflector& r) {
    r.Field("color", &OffScreenMarker::color);
    r.Field("maxDistance", &OffScreenMarker::maxDistance);
}

void OffScreenMarker::OnEnable() {
    gameObject().GetWorld().GetSystem<OffScreenMarkers>().Add(*this);
}

void OffScreenMarker::OnDisable() {
    gameObject().GetWorld().GetSystem<OffScreenMarkers>().Remove(*this);
}

}  // namespace horde
