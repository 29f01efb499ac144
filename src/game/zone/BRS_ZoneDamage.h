#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace horde {

class Collider;
class PlayerController;
class Reflector;

/// Harms the player while it is outside the zone: a tick every `TickRate` seconds of scaled time
/// (the first one frame after the start) takes `TickDamage` health from a living player whose body
/// is not inside this object's trigger volume, and logs the health left when `DebugHealth` is set.
///
/// Designer notes: put it on the object of the zone's trigger volume (usually the wall tagged
/// "ZoneWall", whose scale follows the radius, with a trigger CapsuleCollider of radius 100). The
/// player is the body tagged "Player"; other bodies never change `inZone`.
class BRS_ZoneDamage final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Starts the repeating tick.
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// The tick: harms the player when it is outside the zone.
    void DamagePlayer();

    float TickRate = 3.0f;
    int TickDamage = 1;
    bool inZone = false;
    bool DebugHealth = true;

private:
    /// The player's controller: the last one that touched the volume, else the one of the body tagged
    /// "Player"; nullptr when there is none.
    PlayerController* FindPlayer();

    Ref<PlayerController> player;
};

}  // namespace horde
