#pragma once

#include <functional>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "platform/player/WeaponHit.h"

namespace horde {

/// The calls the player kit makes into the game that uses it. The kit never includes game code:
/// the game installs these once (each is empty by default, and an empty hook is skipped), and
/// tests reset them.
class PlayerKitHooks {
public:
    static PlayerKitHooks& Get();
    /// Empties every hook.
    void Reset();

    /// Last step of the player's death routine.
    std::function<void()> onPlayerDeath;
    /// A HealthReadout shows a new value (the player's health, rounded; 0 or below after death).
    std::function<void(float)> onHealthShown;
    /// Asked by a LookController when it starts; nothing means: start from the parent's pitch and yaw.
    std::function<std::optional<glm::quat>()> lookBaseRotation;
    /// A shot hit an object on the character layer, after the kit's own character damage and before
    /// the impact effects.
    std::function<void(const WeaponHit&)> onCharacterHit;
    /// A zoom took effect (true, after the zoom delay), or ended or was cancelled (false, called
    /// while the weapon still reads as zoomed).
    std::function<void(Weapon&, bool zoomedIn)> onZoomChanged;
};

}  // namespace horde
