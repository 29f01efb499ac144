/*
 * Reports its track as clear for whatever target, distance and orientation it is given, so it
 * never removes a bullet-phase candidate.
 */
#include "game/killcam/BulletTrackPathController.h"

#include "engine/reflect/Reflector.h"

namespace horde {

void BulletTrackPathController::Reflect(Reflector& r) {
    r.Field("mask", &BulletTrackPathController::mask);
}

bool BulletTrackPathController::CheckIfPathISClear(Transform& /*target*/, float /*distance*/,
                                                   glm::quat /*orientation*/) {
    return true;
}

}  // namespace horde
