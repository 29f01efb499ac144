#pragma once

namespace horde {

class EnemyAgent;
class SniperWeapon;
struct WeaponHit;

/// What the game adds to the player kit's hit routine for a shot on a character: a plain damage hit,
/// or, for a sniper weapon's shot at the last target of a sniper wave, a kill-cam shot. The kill-cam
/// shot hides the crosshair and the play interface, freezes the target, launches a Bullet from the
/// weapon's muzzle at the hit point and hands it to the kill-cam director; the target dies when the
/// bullet arrives, so the hit itself deals no damage.
class WeaponHitExtension {
public:
    /// The player kit's character-hit hook.
    static void OnCharacterHit(const WeaponHit& hit);

private:
    static void KillCamShot(const WeaponHit& hit, const SniperWeapon& sniper, EnemyAgent& agent);
    /// Whether `sniper` has what a kill-cam shot needs; says what is missing when it has not.
    static bool CanFireKillCamShot(const SniperWeapon& sniper);
};

}  // namespace horde
