/*
 * Lists itself in the world's OffScreenMarkers while enabled, which is what makes Shown() there
 * true. It has no fields of its own to reflect.
 */
#include "platform/offscreen/OffScreenArrows.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflector.h"
#include "platform/offscreen/OffScreenMarkers.h"

namespace horde {

void OffScreenArrows::Reflect(Reflector&) {}

void OffScreenArrows::OnEnable() {
    gameObject().GetWorld().GetSystem<OffScreenMarkers>().AddShowing(*this);
}

void OffScreenArrows::OnDisable() {
    gameObject().GetWorld().GetSystem<OffScreenMarkers>().RemoveShowing(*this);
}

}  // namespace horde
