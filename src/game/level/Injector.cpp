/*
 * Plays a timed injection as a chain of three coroutines, each starting the next after its own
 * wait. Enabling the object stores the held weapon's index, empties the hands and starts the
 * chain. The stored index brings the weapon back later, and the last step switches the object off,
 * ready for another run.
 */
#include "game/level/Injector.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"
#include "game/match/GameManager.h"
#include "platform/player/WeaponSwitcher.h"

namespace horde {

void Injector::Reflect(Reflector& r) {
    r.Field("healthToGive", &Injector::healthToGive);
    r.Field("unarmedIndex", &Injector::unarmedIndex);
    r.Field("animator", &Injector::animator);
    r.Field("weaponSwitcher", &Injector::weaponSwitcher);
    r.Field("waitTime", &Injector::waitTime);
}

void Injector::OnEnable() {
    // The index must be read before the switch to empty hands, or the unarmed slot would be what
    // comes back.
    if (const WeaponSwitcher* switcher = weaponSwitcher.Get()) {
        currentWeaponIndex = switcher->CurrentWeaponIndex();
    }
    SelectWeapon(unarmedIndex);
    StartSequence(Inject());
}

Sequence Injector::Inject() {
    co_await Wait(stepTime);
    // Started before the animator is tested, so a missing animator costs only the animation: the
    // weapon and the health still come. With `waitTime` 2, the animation starts at 0.3 s, the heal
    // comes at 2.3 s and the object hides at 2.6 s.
    StartSequence(WaitThenHide());
    if (Animator* model = animator.Get()) {
        model->Play("InjectionStart");
    } else {
        Log::Error("{}: Injector.animator is not set; the injection is not shown", gameObject().Path());
    }
}

Sequence Injector::WaitThenHide() {
    co_await Wait(waitTime);
    SelectWeapon(currentWeaponIndex);
    // The injection heals as the weapon comes back, when the shot has been given.
    if (GameManager* gm = GameManager::instance.Get()) {
        gm->GiveHealth(healthToGive);
    }
    StartSequence(WaitThenProceed());
}

Sequence Injector::WaitThenProceed() {
    co_await Wait(stepTime);
    gameObject().SetActive(false);
}

void Injector::SelectWeapon(int index) {
    if (WeaponSwitcher* switcher = weaponSwitcher.Get()) {
        // The switch is itself a timed sequence; it runs beside the chain, which does not wait for
        // it to end.
        StartSequence(switcher->SelectWeapon(index, false, false));
    } else {
        Log::Error("{}: Injector.weaponSwitcher is not set; the weapon stays in hand", gameObject().Path());
    }
}

}  // namespace horde
