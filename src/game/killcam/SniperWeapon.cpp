/*
 * Exposes the sniper settings of a weapon to reflection and finds them from the weapon itself. The
 * zoom and hit hooks both go through the same lookup.
 */
#include "game/killcam/SniperWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "game/killcam/Bullet.h"
#include "game/killcam/BulletTimeController.h"
#include "platform/player/Weapon.h"

namespace horde {

void SniperWeapon::Reflect(Reflector& r) {
    r.Field("isSniper", &SniperWeapon::isSniper);
    r.Field("bulletTimeController", &SniperWeapon::bulletTimeController);
    r.Field("bulletTemplate", &SniperWeapon::bulletTemplate);
    r.Field("bulletSpawnTransform", &SniperWeapon::bulletSpawnTransform);
    r.Field("shootingForce", &SniperWeapon::shootingForce);
    r.Field("sniperModel", &SniperWeapon::sniperModel);
}

SniperWeapon* SniperWeapon::SniperOf(const Weapon& weapon) {
    SniperWeapon* fields = weapon.GetComponent<SniperWeapon>();
    // The flag counts as well as the component: a weapon carrying these fields with `isSniper` off
    // is treated like one without them, so callers need a single null test.
    return fields != nullptr && fields->isSniper ? fields : nullptr;
}

}  // namespace horde
