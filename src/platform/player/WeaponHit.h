#pragma once

#include <glm/vec3.hpp>

namespace horde {

class Collider;
class PlayerController;
class Weapon;

/// One ray-cast hit of a player's shot, as the hit hook sees it. Valid for the call only.
struct WeaponHit {
    Weapon& weapon;
    Collider& collider;
    glm::vec3 point{0.0f};   ///< world position of the hit
    glm::vec3 normal{0.0f};  ///< surface normal, facing the shooter
    float distance = 0.0f;   ///< from the view camera to the hit
    /// The player holding the weapon; nullptr for a weapon that is not under a player.
    PlayerController* player = nullptr;
};

}  // namespace horde
