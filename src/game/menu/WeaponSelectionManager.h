#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/menu/Weaponinfo.h"

namespace horde {

class Reflector;
class Slider;

/// The menu's weapon panel: lists the weapons as buttons, shows the selected weapon's model and
/// ratings, and sells locked weapons for coins or unlocks them by rewarded ads. Choosing an owned
/// weapon saves it; the match arms the player with its gameplay index.
///
/// Designer notes: `weapons` holds at least 22 entries and entry 21 is a sniper weapon (sniper mode
/// opens on it). `weaponButtons` has a button per weapon, in the same order, each with the children
/// "gunNameText" (a text), "icon" (an image) and "lock". `buyButton` and `watchAdToUnlockButon` have
/// a text as their first child. Bind SniperModeButtonClick, BonusModeButtonClick, ContinueButtonClick,
/// PlayButtonClick and HideWeapon (seconds) to the panel's controls.
class WeaponSelectionManager final : public Component {
public:
    static void Reflect(Reflector& r);
    /// The live weapon panel; empty outside the menu scene.
    static Ref<WeaponSelectionManager> instance;

    /// Menu index that sniper mode always opens on.
    static constexpr int sniperWeaponIndex = 21;
    /// Seconds before a newly selected model appears (scaled time).
    static constexpr float showDelay = 0.1f;

    /// Registers as `instance` and the receiver of weapon rewards, restores the saved selection and
    /// marks free weapons owned.
    void OnCreate() override;
    /// Wires the play, buy and watch-ad buttons and builds the weapon list.
    void OnStart() override;

    void SetValues();
    void ProcessWeapons();
    void SetWeapon(bool canShowWeapon);
    void WeaponButtonClick(Ref<GameObject> btn);
    void BuyButtonClick();
    void WatchAdToUnlockButtonClick();
    /// One watched ad towards the selected weapon; the ad service calls it.
    void GiveWeaponReward();
    void SniperModeButtonClick();
    void BonusModeButtonClick();
    void ContinueButtonClick();
    void PlayButtonClick();
    void ShowWeapon(float t);
    /// Hides the selected model at once.
    void HideWeapon();
    void HideWeapon(float t);

    Ref<Slider> rangeSlider;
    Ref<Slider> stabilitySlider;
    Ref<Slider> zoomSlider;
    Ref<Slider> damageSlider;
    Ref<GameObject> playButton;
    Ref<GameObject> buyButton;
    Ref<GameObject> watchAdToUnlockButon;
    std::vector<Ref<GameObject>> weaponButtons;
    std::vector<Weaponinfo> weapons;
    int currentWeaponIndex = 0;
    bool isSniper = false;

private:
    /// Scaled: after `t` seconds shows or hides the model of the weapon selected by then.
    Sequence ToggleWeaponModel(float t, bool isOn);
    /// The selected weapon, or nullptr (with a log line) when the index is outside the list.
    Weaponinfo* Selected();
    void SetModelShown(bool shown);
    void SetSlider(const Ref<Slider>& slider, float value, std::string_view fieldName);
    void ShowLocked(const Weaponinfo& weapon);
    void EnterMode(bool sniper, int index);
    int RemainingAds(const Weaponinfo& weapon) const;
};

}  // namespace horde
