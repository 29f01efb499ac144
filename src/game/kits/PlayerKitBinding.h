#pragma once

#include "platform/player/WeaponHit.h"

namespace horde {

/// Connects the player kit's calls into the game (PlayerKitHooks) to the match's controllers:
/// the death routine ends the match as lost, the health readout updates the health bar (and may
/// open the revive offer), the look controller starts from the match's player rotation, a shot on a
/// character goes to the game's hit routine (a plain damage hit, or a kill-cam shot), and a sniper
/// weapon's zoom shows the scope overlay. Each hook tests that what it calls exists, so the kit
/// runs unchanged outside a match scene.
class PlayerKitBinding {
public:
    /// Ragdoll force of a plain damage hit.
    static constexpr int plainHitRagdollForce = 100;

    /// Sets the five hooks; calling it again sets them again.
    static void Install();

    /// The plain damage hit: the EnemyAgent on the hit collider's object loses the weapon's damage,
    /// truncated, from the player with no attacker transform, ragdoll force 100, not critical; then
    /// the player's last-hit time is refreshed. Nothing for an object without an agent.
    static void PlainDamageHit(const WeaponHit& hit);
};

}  // namespace horde
