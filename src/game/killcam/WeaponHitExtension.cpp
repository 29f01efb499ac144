/*
 * Decides what a weapon's hit on a character does: plain damage at once, or a slow-motion bullet
 * that brings the death later. The kill-cam path needs a sniper weapon, the match's consent and a
 * complete bullet setup; otherwise the hit falls back to plain damage. Once chosen, it clears the
 * screen, freezes the target, launches the bullet and passes it to the camera director.
 */
#include "game/killcam/WeaponHitExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "game/hud/UIManager.h"
#include "game/killcam/Bullet.h"
#include "game/killcam/BulletTimeController.h"
#include "game/killcam/SniperWeapon.h"
#include "game/kits/PlayerKitBinding.h"
#include "game/match/GameManager.h"
#include "platform/enemy/EnemyAgent.h"
#include "platform/player/Weapon.h"
#include "platform/player/WeaponHit.h"

namespace horde {

void WeaponHitExtension::OnCharacterHit(const WeaponHit& hit) {
    EnemyAgent* agent = hit.collider.gameObject().GetComponent<EnemyAgent>();
    if (agent == nullptr) {
        return;
    }
    const SniperWeapon* sniper = SniperWeapon::SniperOf(hit.weapon);
    const GameManager* gm = GameManager::instance.Get();
    // The setup test comes last because it logs an error: a weapon with missing references is
    // reported only when a kill-cam shot was really due, not on each ordinary hit.
    if (sniper != nullptr && gm != nullptr && gm->CanPerformBullteSlowMo() && CanFireKillCamShot(*sniper)) {
        KillCamShot(hit, *sniper, *agent);
        return;
    }
    PlayerKitBinding::PlainDamageHit(hit);
}

// If both references are missing, the message names only `bulletTemplate`; the spawn transform is
// reported once the template has been set.
bool WeaponHitExtension::CanFireKillCamShot(const SniperWeapon& sniper) {
    // Without a bullet the frozen target would never die: the shot stays a plain hit instead.
    if (sniper.bulletTemplate && sniper.bulletSpawnTransform) {
        return true;
    }
    Log::Error(
        "SniperWeapon at {}: {} is not set, so the last target takes a plain hit instead of the kill-cam",
        sniper.gameObject().Path(), sniper.bulletTemplate ? "bulletSpawnTransform" : "bulletTemplate");
    return false;
}

// Call it only after CanFireKillCamShot has returned true: the template and the spawn transform
// are dereferenced here without a test.
void WeaponHitExtension::KillCamShot(const WeaponHit& hit, const SniperWeapon& sniper, EnemyAgent& agent) {
    if (UIManager* ui = UIManager::instance.Get()) {
        ui->ToggleSniperCrossHair(false);
        ui->ToggleUIPlayElements(false);
    }
    // The bullet is sent to the point found by this hit, so the target is held still before the
    // flight begins.
    agent.Freeze();
    const Transform& muzzle = *sniper.bulletSpawnTransform;
    World& world = hit.weapon.gameObject().GetWorld();
    GameObject* copy =
        world.Instantiate(sniper.bulletTemplate->gameObject(), muzzle.GetPosition(), muzzle.GetRotation());
    Bullet* bullet = copy != nullptr ? copy->GetComponent<Bullet>() : nullptr;
    if (bullet == nullptr) {
        return;
    }
    bullet->Launch(sniper.shootingForce, &hit.collider.transform(), hit.point);
    // The bullet is already launched when the director gets it. Without a director it flies on all
    // the same, since its arrival is what kills the target.
    if (BulletTimeController* director = sniper.bulletTimeController.Get()) {
        director->StartSequence(*bullet, hit.point);
    } else {
        Log::Error(
            "SniperWeapon at {}: bulletTimeController is not set; the bullet flies without the kill-cam "
            "camera",
            sniper.gameObject().Path());
    }
}

}  // namespace horde
