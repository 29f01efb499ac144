#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/state/StoredEnums.h"

namespace horde {

class Collider;
class PlayerController;
class Reflector;

/// An item the player collects by walking into its volume; other bodies collect nothing.
/// - Health heals the player by `ammount`, but only while the player can be healed: at full health
///   the pickup stays for later.
/// - Coins adds `ammount` to the saved coin balance.
/// - Ammo gives the weapon in the player's hands one magazine more in reserve (`ammount` is unused).
/// A collected pickup plays `pickupSound` where it lies and switches its object off.
///
/// Designer notes: put it beside a trigger collider on the pickup's root object (pickups that drop
/// at kills also carry a Rigidbody and a small solid collider to land on).
class PickUp final : public Component {
public:
    static void Reflect(Reflector& r);

    /// The pickup sound's settings: fairly loud, fully positional, heard up to 500 m away.
    static constexpr float soundVolume = 0.75f;
    static constexpr float soundSpatialBlend = 1.0f;
    static constexpr float soundPitch = 1.0f;
    static constexpr float soundMinDistance = 1.0f;
    static constexpr float soundMaxDistance = 500.0f;

    void OnTriggerEnter(Collider& other) override;

    PickUpType pickUp = PickUpType::Health;
    /// A clip of the world's clip library; empty: collected silently.
    std::string pickupSound;
    int ammount = 0;

private:
    void CollectHealth();
    void CollectCoins();
    void CollectAmmo(const Collider& player);
    void Collected();
    void PlayPickupSound() const;
};

}  // namespace horde
