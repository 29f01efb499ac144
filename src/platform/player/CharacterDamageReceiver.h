#pragma once

#include <glm/vec3.hpp>

namespace horde {

/// A character that the player kit damages by itself: weapon hits on objects of the character layer
/// (13) and explosions of explosive props reach the first receiver on the hit object or above it.
/// Implemented by components; the kit finds them with GetComponentInParent.
class CharacterDamageReceiver {
public:
    virtual ~CharacterDamageReceiver() = default;

    /// A weapon hit. `amount` is positive; `point` is where the shot reached the character, in world
    /// space. The game's hit hook follows it, so a character whose health the game takes itself uses
    /// this only to react (turn on the shooter), or each shot would hurt it twice.
    virtual void ReceiveWeaponDamage(float amount, const glm::vec3& point) = 0;
    /// A blast of an explosive prop, already weakened by distance. No game hook follows a blast, so
    /// the character takes the health itself.
    virtual void ReceiveBlastDamage(float amount, const glm::vec3& point) = 0;

protected:
    CharacterDamageReceiver() = default;
    CharacterDamageReceiver(const CharacterDamageReceiver&) = default;
    CharacterDamageReceiver& operator=(const CharacterDamageReceiver&) = default;
};

}  // namespace horde
