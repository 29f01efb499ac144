#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace horde {

class Animator;
class Reflector;
class WeaponSwitcher;

/// The first-person health injection, run each time its object is switched on (by the player's
/// injector control): the weapon is put away, 0.3 s later the "InjectionStart" animation plays,
/// `waitTime` after that the weapon that was held comes back and the player is healed by
/// `healthToGive`, and 0.3 s later the object switches itself off: 0.6 s + `waitTime` of scaled
/// time in all.
///
/// Designer notes: put it on the injector's first-person model; `weaponSwitcher` (the player's) and
/// `animator` (the model's, with the state "InjectionStart") are required; `unarmedIndex` is the
/// switcher's slot of empty hands.
class Injector final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Scaled seconds from the start to the animation, and from the weapon's return to hiding.
    static constexpr float stepTime = 0.3f;

    void OnEnable() override;

    int CurrentWeaponIndex() const { return currentWeaponIndex; }

    float healthToGive = 32.0f;
    int unarmedIndex = 0;
    Ref<Animator> animator;
    Ref<WeaponSwitcher> weaponSwitcher;
    float waitTime = 0.0f;

private:
    // All three wait in scaled time.
    /// stepTime, then the animation (and WaitThenHide).
    Sequence Inject();
    /// waitTime, then the weapon back, the heal (and WaitThenProceed).
    Sequence WaitThenHide();
    /// stepTime, then the object hides.
    Sequence WaitThenProceed();
    void SelectWeapon(int index);

    int currentWeaponIndex = 0;
};

}  // namespace horde
