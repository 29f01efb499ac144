/*
 * Fills the player kit's hooks so that its deaths, health changes, look direction, hits and zooms
 * reach the game. It also holds the plain damage hit, which the hit routine calls back when no
 * kill-cam shot is made.
 */
#include "game/kits/PlayerKitBinding.h"

#include <optional>

#include "engine/physics/Collider.h"
#include "game/hud/UIManager.h"
#include "game/killcam/SniperScope.h"
#include "game/killcam/WeaponHitExtension.h"
#include "game/match/GameManager.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/enemy/EnemyValues.h"
#include "platform/player/PlayerController.h"
#include "platform/player/PlayerKitHooks.h"
#include "platform/player/Weapon.h"

namespace horde {

void PlayerKitBinding::Install() {
    PlayerKitHooks& hooks = PlayerKitHooks::Get();
    // The lambdas look up their manager at each call instead of capturing it, so the hooks can be
    // set before a match exists and hold no pointer to an old one.
    hooks.onPlayerDeath = [] {
        if (UIManager* ui = UIManager::instance.Get()) {
            ui->GameLose();
        }
    };
    hooks.onHealthShown = [](float health) {
        if (UIManager* ui = UIManager::instance.Get()) {
            ui->UpDateHealth(health);
        }
    };
    hooks.lookBaseRotation = []() -> std::optional<glm::quat> {
        if (const GameManager* gm = GameManager::instance.Get()) {
            return gm->GetPlayerRotation();
        }
        // An empty result tells the kit that there is no match, which an identity rotation could
        // not.
        return std::nullopt;
    };
    hooks.onCharacterHit = &WeaponHitExtension::OnCharacterHit;
    hooks.onZoomChanged = &SniperScope::OnZoomChanged;
}

void PlayerKitBinding::PlainDamageHit(const WeaponHit& hit) {
    EnemyAgent* agent = hit.collider.gameObject().GetComponent<EnemyAgent>();
    if (agent == nullptr) {
        return;
    }
    // The cast drops the fraction: a weapon damage of 12.9 takes 12, and 0.9 takes nothing.
    agent->Damage(static_cast<int>(hit.weapon.damage), AttackerKind::Player, nullptr, plainHitRagdollForce,
                  false);
    // A hit may come without a player; the damage still counts and only the time refresh is
    // skipped.
    if (hit.player != nullptr) {
        hit.player->RefreshLastHitTime();
    }
}

}  // namespace horde
