/*
 * Reflects the path and box that the track kinds share; the clearance test is left to each derived
 * class.
 */
#include "game/killcam/TrackPathController.h"

#include "engine/physics/BoxCollider.h"
#include "engine/reflect/Reflector.h"
#include "platform/camrig/SmoothTrack.h"

namespace horde {

void TrackPathController::Reflect(Reflector& r) {
    r.Field("path", &TrackPathController::path);
    r.Field("boxCollider", &TrackPathController::boxCollider);
}

}  // namespace horde
