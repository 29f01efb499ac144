#pragma once

#include <glm/vec3.hpp>

namespace horde {

/// A character that the player kit damages by itself: weapon hits on objects of the character layer
/// (13) and explosions of explosive props reach the first receiver on the hit object or above it.
/// Implemented by components; the kit finds them with GetComponentInParent. A character whose health
/// the game takes itself, through PlayerKitHooks::onCharacterHit, uses this only to react (turn on
/// the shooter), or each shot would hurt it twice.
class CharacterDamageReceiver {
public:
    virtual ~CharacterDamageReceiver() = default;

    /// `amount` is positive; `point` is where the shot or the blast reached the character, in world
    /// space.
    virtual void ReceiveWeaponDamage(float amount, const glm::vec3& point) = 0;

protected:
    CharacterDamageReceiver() = default;
    CharacterDamageReceiver(const CharacterDamageReceiver&) = default;
    CharacterDamageReceiver& operator=(const CharacterDamageReceiver&) = default;
};

}  // namespace horde
