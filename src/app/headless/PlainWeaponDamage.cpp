/*
 * Fills the kit's empty character-hit hook with one that finds the enemy above the struck collider
 * and damages it. A hook already present is kept, so calling this twice changes nothing.
 */
#include "app/headless/PlainWeaponDamage.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/player/PlayerController.h"
#include "platform/player/PlayerKitHooks.h"
#include "platform/player/Weapon.h"

namespace horde {

void PlainWeaponDamage::InstallUnlessSet() {
    PlayerKitHooks& hooks = PlayerKitHooks::Get();
    if (hooks.onCharacterHit) {
        return;
    }
    hooks.onCharacterHit = [](const WeaponHit& hit) {
        EnemyAgent* agent = hit.collider.gameObject().GetComponentInParent<EnemyAgent>();
        if (agent == nullptr) {
            return;
        }
        // A hit without a player passes no attacker. Damage is rounded, not cut: 12.5 takes 13.
        Transform* attacker = hit.player ? &hit.player->transform() : nullptr;
        agent->Damage(static_cast<int>(std::lround(hit.weapon.damage)), AttackerKind::Player, attacker,
                      ragdollForce, false);
    };
}

}  // namespace horde
