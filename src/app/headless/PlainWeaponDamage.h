#pragma once

namespace horde {

/// Makes a player's shot take the weapon's damage from the enemy it hits. The enemy kit leaves the
/// taking of health to the game's hit hook; until the game installs one of its own (the kill camera's
/// weapon hook), this plain one lets a match be played.
class PlainWeaponDamage {
public:
    /// Ragdoll force of an ordinary hit, in the enemy kit's units.
    static constexpr int ragdollForce = 10;

    /// Installs the hook when the game has installed none.
    static void InstallUnlessSet();
};

}  // namespace horde
