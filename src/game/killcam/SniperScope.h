#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace horde {

class GameObject;
class Reflector;
class SniperWeapon;
class Weapon;

/// What the game adds to the player kit's player: the scope overlay of sniper weapons. While a
/// sniper weapon with a `sniperModel` is zoomed, the full-screen `sniperCrossHair` image replaces the
/// weapon's model.
///
/// Designer notes: put it on the player object beside the PlayerController.
class SniperScope final : public Component {
public:
    /// Scaled seconds between showing the one and hiding the other.
    static constexpr float swapTime = 0.1f;

    static void Reflect(Reflector& r);

    /// The player kit's zoom hook: when a sniper weapon with a model zooms in or out, the matching
    /// sequence runs on its player's controller.
    static void OnZoomChanged(Weapon& weapon, bool zoomedIn);

    /// Scaled time: shows the overlay now and hides the weapon's model `waitTime` later.
    Sequence Zommed(const SniperWeapon& weapon, float waitTime) const;
    /// Scaled time: shows the weapon's model now and hides the overlay `waitTime` later.
    Sequence UnZommed(const SniperWeapon& weapon, float waitTime) const;

    Ref<GameObject> sniperCrossHair;

private:
    /// Refs only: the sequence runs on another component and may outlive this one's objects.
    static Sequence ShowThenHide(Ref<GameObject> shown, Ref<GameObject> hidden, float waitTime);
};

}  // namespace horde
