/*
 * Ties one enemy to the match controller: starting adds it to the enemy count, and dying reports
 * the kill before the body is hidden.
 */
#include "game/match/ZombieDead.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflector.h"
#include "game/match/GameManager.h"
#include "platform/offscreen/OffScreenMarker.h"

namespace horde {

void ZombieDead::Reflect(Reflector& r) {
    r.Field("isBoss", &ZombieDead::isBoss);
    r.Field("isSummonZombie", &ZombieDead::isSummonZombie);
    r.Operation("Dead", &ZombieDead::Dead);
}

void ZombieDead::OnStart() {
    if (GameManager* gm = GameManager::instance.Get()) {
        gm->numberOfZombies += 1;
    }
}

void ZombieDead::Dead() {
    if (OffScreenMarker* marker = GetComponent<OffScreenMarker>()) {
        gameObject().GetWorld().Destroy(*marker);
    }
    // Without a live controller nothing is counted, but the body is still hidden.
    if (GameManager* gm = GameManager::instance.Get()) {
        gm->KillEffect(transform().GetLocalPosition(), isBoss, isSummonZombie, gameObject());
    }
    StartSequence(HideBody());
}

Sequence ZombieDead::HideBody() {
    // The wait sits in its own sequence, so Dead returns without pausing.
    co_await Wait(hideDelay);
    gameObject().SetActive(false);
}

}  // namespace horde
