/*
 * Swaps a sniper weapon's model for the full-screen crosshair image when the weapon zooms in, and
 * back when it zooms out. The hook takes the model from the sniper fields beside the weapon and
 * the image from the scope on its holder. Both directions run the same coroutine with the two
 * objects exchanged.
 */
#include "game/killcam/SniperScope.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "game/killcam/SniperWeapon.h"
#include "platform/player/PlayerController.h"
#include "platform/player/Weapon.h"

namespace horde {

void SniperScope::Reflect(Reflector& r) {
    r.Field("sniperCrossHair", &SniperScope::sniperCrossHair);
}

void SniperScope::OnZoomChanged(Weapon& weapon, bool zoomedIn) {
    const SniperWeapon* sniper = SniperWeapon::SniperOf(weapon);
    PlayerController* player = weapon.Holder();
    // An ordinary weapon, a sniper weapon with no model to swap and a weapon nobody holds all end
    // here quietly.
    if (sniper == nullptr || !sniper->sniperModel || player == nullptr) {
        return;
    }
    const SniperScope* scope = player->GetComponent<SniperScope>();
    if (scope == nullptr) {
        return;
    }
    player->StartSequence(zoomedIn ? scope->Zommed(*sniper, swapTime) : scope->UnZommed(*sniper, swapTime));
}

Sequence SniperScope::Zommed(const SniperWeapon& weapon, float waitTime) const {
    return ShowThenHide(sniperCrossHair, weapon.sniperModel, waitTime);
}

Sequence SniperScope::UnZommed(const SniperWeapon& weapon, float waitTime) const {
    return ShowThenHide(weapon.sniperModel, sniperCrossHair, waitTime);
}

Sequence SniperScope::ShowThenHide(Ref<GameObject> shown, Ref<GameObject> hidden, float waitTime) {
    if (GameObject* object = shown.Get()) {
        object->SetActive(true);
    }
    // For the length of the wait both objects are active, so the view never has neither of them
    // during a swap.
    co_await Wait(waitTime);
    // The reference is resolved only after the wait, because the object may have gone in the
    // meantime.
    if (GameObject* object = hidden.Get()) {
        object->SetActive(false);
    }
}

}  // namespace horde
