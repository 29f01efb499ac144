#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace horde {

class Bullet;
class BulletTimeController;
class GameObject;
class Reflector;
class Transform;
class Weapon;

/// What the game adds to a weapon of the player kit: whether it fires kill-cam shots, and with what.
///
/// Designer notes: put it beside the Weapon. A weapon with `isSniper` whose shot would kill the last
/// target of a sniper wave spawns `bulletTemplate` at `bulletSpawnTransform`, flying at
/// `shootingForce` units per second, and hands it to `bulletTimeController`. While such a weapon is
/// zoomed, `sniperModel` gives way to the player's scope overlay.
class SniperWeapon final : public Component {
public:
    static void Reflect(Reflector& r);

    /// The SniperWeapon beside `weapon`, when it has `isSniper` set; nullptr otherwise.
    static SniperWeapon* SniperOf(const Weapon& weapon);

    bool isSniper = false;
    Ref<BulletTimeController> bulletTimeController;
    Ref<Bullet> bulletTemplate;
    Ref<Transform> bulletSpawnTransform;
    float shootingForce = 100.0f;
    Ref<GameObject> sniperModel;
};

}  // namespace horde
