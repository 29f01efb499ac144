/*
 * Turns the player's entry into a trigger volume into one reward. OnTriggerEnter filters by tag
 * and hands over to the collector for the pickup's kind, which plays the sound, grants the reward
 * and ends in Collected. Only health can be refused, and it is refused before the sound, so the
 * item stays untouched.
 */
#include "game/level/PickUp.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "game/match/GameManager.h"
#include "game/state/CoinBalance.h"
#include "platform/player/PlayerController.h"
#include "platform/player/PositionalAudio.h"
#include "platform/player/Weapon.h"

namespace horde {

void PickUp::Reflect(Reflector& r) {
    r.Field("pickUp", &PickUp::pickUp);
    r.Field("pickupSound", &PickUp::pickupSound);
    r.Field("ammount", &PickUp::ammount);
}

void PickUp::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) {
        return;
    }
    switch (pickUp) {
        case PickUpType::Health:
            CollectHealth();
            break;
        case PickUpType::Coins:
            CollectCoins();
            break;
        case PickUpType::Ammo:
            CollectAmmo(other);
            break;
    }
}

void PickUp::CollectHealth() {
    GameManager* gm = GameManager::instance.Get();
    // Without a match manager there is nobody to heal, so the pickup stays as it does at full
    // health.
    if (gm == nullptr || !gm->CanGivePlayerHealth()) {
        return;
    }
    PlayPickupSound();
    gm->GiveHealth(static_cast<float>(ammount));
    Collected();
}

void PickUp::CollectCoins() {
    PlayPickupSound();
    CoinBalance::Add(ammount);
    Collected();
}

void PickUp::CollectAmmo(const Collider& player) {
    // The collider that entered may belong to a child of the player, which is why the controller
    // is searched for among its parents.
    PlayPickupSound();
    // A box of rounds is one magazine of whatever the player holds; the reserve's cap still applies.
    const PlayerController* controller = player.gameObject().GetComponentInParent<PlayerController>();
    if (Weapon* weapon = controller ? controller->CurrentWeapon() : nullptr) {
        weapon->AddAmmo(weapon->magazineSize);
    }
    Collected();
}

void PickUp::Collected() {
    // Switching off, rather than destroying, ends the pickup while the object itself stays in the
    // scene.
    gameObject().SetActive(false);
}

void PickUp::PlayPickupSound() const {
    if (pickupSound.empty()) {
        return;
    }
    PositionalAudio::PlayClipAt(pickupSound, transform().GetPosition(), soundVolume, soundSpatialBlend,
                                soundPitch, soundMinDistance, soundMaxDistance);
}

}  // namespace horde
