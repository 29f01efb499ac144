/*
 * Turns an object a little each frame, in proportion to the frame time: with dir (0, 1, 0) and
 * rotateSpeed 30, a 0.5 s frame adds 15 degrees about y.
 */
#include "game/level/Rotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflector.h"
#include "game/menu/WeaponRotatorZoneForWeaponPanel.h"

namespace horde {

void Rotator::Reflect(Reflector& r) {
    r.Field("space", &Rotator::space);
    r.Field("dir", &Rotator::dir);
    r.Field("rotateSpeed", &Rotator::rotateSpeed);
}

void Rotator::OnUpdate() {
    if (WeaponRotatorZoneForWeaponPanel::IsDragging()) {
        return;
    }
    const float dt = gameObject().GetWorld().time.deltaTime;
    transform().Rotate(dir * (rotateSpeed * dt), space);
}

}  // namespace horde
