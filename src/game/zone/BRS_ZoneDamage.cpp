/*
 * Turns a trigger volume inside out: the enter and exit callbacks keep inZone, and a repeating
 * tick harms the player only while it is false. Since inZone starts false, a player who has never
 * entered the volume is harmed too.
 */
#include "game/zone/BRS_ZoneDamage.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "platform/player/PlayerController.h"

namespace horde {

namespace {

constexpr const char* playerTag = "Player";

}  // namespace

void BRS_ZoneDamage::Reflect(Reflector& r) {
    r.Field("TickRate", &BRS_ZoneDamage::TickRate);
    r.Field("TickDamage", &BRS_ZoneDamage::TickDamage);
    r.Field("DebugHealth", &BRS_ZoneDamage::DebugHealth);
    r.Operation("DamagePlayer", &BRS_ZoneDamage::DamagePlayer);
}

void BRS_ZoneDamage::OnStart() {
    // The string names the operation that Reflect registers, so the two must change together.
    InvokeRepeating("DamagePlayer", 0.0f, TickRate);
}

void BRS_ZoneDamage::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag(playerTag)) {
        inZone = true;
        // The tagged collider may sit on a child of the object that holds the controller, hence
        // the search through its parents.
        player = other.gameObject().GetComponentInParent<PlayerController>();
    }
}

void BRS_ZoneDamage::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag(playerTag)) {
        // The player reference is kept, so ticks outside the zone can use it without a new search.
        inZone = false;
    }
}

void BRS_ZoneDamage::DamagePlayer() {
    if (inZone) {
        return;
    }
    PlayerController* target = FindPlayer();
    if (target == nullptr || target->IsDead()) {
        return;
    }
    target->TakeDamage(static_cast<float>(TickDamage));
    if (DebugHealth) {
        Log::Info("Zone damage: player health {}", target->GetHealth());
    }
}

PlayerController* BRS_ZoneDamage::FindPlayer() {
    if (PlayerController* known = player.Get()) {
        return known;
    }
    if (const GameObject* body = gameObject().GetWorld().FindWithTag(playerTag)) {
        // Caches the result, so the world is searched by tag only while no controller is known.
        player = body->GetComponentInParent<PlayerController>();
    }
    return player.Get();
}

}  // namespace horde
