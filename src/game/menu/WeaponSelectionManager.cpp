/*
 * Runs the weapon panel around one index into `weapons`: clicks and mode changes move
 * currentWeaponIndex, purchases and ad rewards act on it, and all of them end in SetWeapon, which
 * updates model, sliders and buttons. Ownership is read from the preference store under the
 * weapon's name, so SetValues must name the weapons before ProcessWeapons or SetWeapon ask for it.
 * ProcessWeapons refreshes the button list and has to run again when ownership or the mode
 * changes. Model changes go through the current index, so the old model must be hidden before the
 * index moves.
 */
#include "game/menu/WeaponSelectionManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/ads/RewardReceivers.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/WeaponRotatorZoneForWeaponPanel.h"
#include "game/state/CoinBalance.h"
#include "game/state/CommonInfo.h"
#include "game/state/FlagKey.h"
#include "game/state/SavedKeys.h"

namespace horde {

namespace {

constexpr std::string_view gunNameTextName = "gunNameText";
constexpr std::string_view iconName = "icon";
constexpr std::string_view lockName = "lock";

// The key is built from the weapon's name, which SetValues copies from the model object. Renaming
// that object therefore makes the panel look under a new key, and a weapon bought under the old
// name shows as locked.
bool IsOwned(const Weaponinfo& weapon) {
    return IsFlagSet(PreferenceStore::Current(), SavedKeys::WeaponOwnedKey(weapon.weaponName));
}

void SetOwned(const Weaponinfo& weapon) {
    SetFlag(PreferenceStore::Current(), SavedKeys::WeaponOwnedKey(weapon.weaponName), true);
}

}  // namespace

Ref<WeaponSelectionManager> WeaponSelectionManager::instance;

void WeaponSelectionManager::Reflect(Reflector& r) {
    r.Field("rangeSlider", &WeaponSelectionManager::rangeSlider);
    r.Field("stabilitySlider", &WeaponSelectionManager::stabilitySlider);
    r.Field("zoomSlider", &WeaponSelectionManager::zoomSlider);
    r.Field("damageSlider", &WeaponSelectionManager::damageSlider);
    r.Field("playButton", &WeaponSelectionManager::playButton);
    r.Field("buyButton", &WeaponSelectionManager::buyButton);
    r.Field("watchAdToUnlockButon", &WeaponSelectionManager::watchAdToUnlockButon);
    r.Field("weaponButtons", &WeaponSelectionManager::weaponButtons);
    r.Field("weapons", &WeaponSelectionManager::weapons);
    r.Field("currentWeaponIndex", &WeaponSelectionManager::currentWeaponIndex);
    r.Operation("SetValues", &WeaponSelectionManager::SetValues);
    r.Operation("ProcessWeapons", &WeaponSelectionManager::ProcessWeapons);
    r.Operation("SetWeapon", &WeaponSelectionManager::SetWeapon);
    r.Operation("WeaponButtonClick", &WeaponSelectionManager::WeaponButtonClick);
    r.Operation("BuyButtonClick", &WeaponSelectionManager::BuyButtonClick);
    r.Operation("WatchAdToUnlockButtonClick", &WeaponSelectionManager::WatchAdToUnlockButtonClick);
    r.Operation("GiveWeaponReward", &WeaponSelectionManager::GiveWeaponReward);
    r.Operation("SniperModeButtonClick", &WeaponSelectionManager::SniperModeButtonClick);
    r.Operation("BonusModeButtonClick", &WeaponSelectionManager::BonusModeButtonClick);
    r.Operation("ContinueButtonClick", &WeaponSelectionManager::ContinueButtonClick);
    r.Operation("PlayButtonClick", &WeaponSelectionManager::PlayButtonClick);
    r.Operation("ShowWeapon", &WeaponSelectionManager::ShowWeapon);
    // A scene binds the delayed hide; the immediate one is for code.
    r.Operation("HideWeapon",
                static_cast<void (WeaponSelectionManager::*)(float)>(&WeaponSelectionManager::HideWeapon));
}

// The first panel created becomes `instance` and the receiver of weapon rewards. A later one takes
// neither role but still restores its selection and names its weapons.
void WeaponSelectionManager::OnCreate() {
    isSniper = false;
    if (!instance.Get()) {
        instance = this;
        RewardReceivers::Set(RewardType::UnlockWeapon, *this, &WeaponSelectionManager::GiveWeaponReward);
    }
    // The saved index is taken unchecked, because Selected tests it against the list at each use.
    // An index saved when the list was longer ends in a log line instead of a read past the end.
    currentWeaponIndex = SavedKeys::selectedWeapon.Read();
    SetValues();
}

void WeaponSelectionManager::OnStart() {
    // The click listeners hold a Ref instead of `this`, so a click that arrives after the panel is
    // gone finds the Ref empty and does nothing.
    const Ref<WeaponSelectionManager> self(*this);
    auto listenOn = [this](const Ref<GameObject>& object, std::string_view fieldName, auto listener) {
        const GameObject* target = object.Get();
        Button* button = target != nullptr ? target->GetComponent<Button>() : nullptr;
        if (button == nullptr) {
            Log::Error("WeaponSelectionManager on {}: {} is not set to a button", gameObject().Path(),
                       fieldName);
            return;
        }
        button->onClick.AddListener(std::move(listener));
    };
    listenOn(playButton, "playButton", [self] {
        if (WeaponSelectionManager* panel = self.Get()) {
            panel->StartSequence(panel->ToggleWeaponModel(showDelay, false));
        }
    });
    listenOn(buyButton, "buyButton", [self] {
        if (WeaponSelectionManager* panel = self.Get()) {
            panel->BuyButtonClick();
        }
    });
    listenOn(watchAdToUnlockButon, "watchAdToUnlockButon", [self] {
        if (WeaponSelectionManager* panel = self.Get()) {
            panel->WatchAdToUnlockButtonClick();
        }
    });
    ProcessWeapons();
}

// The name has to be set before the price test, because SetOwned builds its key from it. A weapon
// without a model goes on with the name it was given as data.
void WeaponSelectionManager::SetValues() {
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        Weaponinfo& weapon = weapons[i];
        if (const GameObject* model = weapon.model.Get()) {
            weapon.weaponName = model->GetName();
        } else {
            Log::Error(
                "WeaponSelectionManager on {}: weapons[{}].model is not set; the weapon keeps the name "
                "\"{}\"",
                gameObject().Path(), i, weapon.weaponName);
        }
        // Ownership of a free weapon is written to the store, not worked out on demand. Giving the
        // weapon a price later does not lock it again for a player who has already opened the
        // panel.
        if (weapon.price <= 0) {
            SetOwned(weapon);
        }
    }
}

void WeaponSelectionManager::ProcessWeapons() {
    // Hiding the whole row first leaves buttons beyond the end of `weapons` hidden: with 24
    // buttons and 22 weapons, buttons 22 and 23 stay off.
    for (const Ref<GameObject>& button : weaponButtons) {
        if (GameObject* target = button.Get()) {
            target->SetActive(false);
        }
    }
    if (weaponButtons.size() < weapons.size()) {
        Log::Error(
            "WeaponSelectionManager on {}: {} weapons but only {} weaponButtons; the last weapons have no "
            "button",
            gameObject().Path(), weapons.size(), weaponButtons.size());
    }
    const Ref<WeaponSelectionManager> self(*this);
    for (std::size_t i = 0; i < weapons.size() && i < weaponButtons.size(); ++i) {
        const Weaponinfo& weapon = weapons[i];
        GameObject* button = weaponButtons[i].Get();
        if (button == nullptr) {
            continue;
        }
        // Sniper mode hides the other buttons without closing up the list, so button i stands for
        // weapons[i] in both modes.
        button->SetActive(!isSniper || weapon.isSniper);
        // The object's name carries the weapon index to WeaponButtonClick, which parses it back.
        // Button 5 is named "5", and a different name here would break the selection.
        button->SetName(std::to_string(i));
        if (Button* engineButton = button->GetComponent<Button>()) {
            // This method runs again after each unlock and mode change. Without the clearing,
            // listeners would pile up and one click would select the weapon several times.
            engineButton->onClick.RemoveAllListeners();
            engineButton->onClick.AddListener([self, target = Ref<GameObject>(*button)] {
                if (WeaponSelectionManager* panel = self.Get()) {
                    panel->WeaponButtonClick(target);
                }
            });
        }
        if (Text* name = MenuWidgets::ChildText(*this, *button, gunNameTextName)) {
            name->text = weapon.weaponName;
        }
        if (!weapon.weaponImage.empty()) {
            if (const GameObject* icon = button->FindChild(iconName)) {
                if (Image* image = icon->GetComponent<Image>()) {
                    image->sprite = weapon.weaponImage;
                }
            }
        }
        if (GameObject* lock = button->FindChild(lockName)) {
            lock->SetActive(!IsOwned(weapon));
        }
    }
}

// The pointer leads into the `weapons` vector, so it holds only until that vector is resized;
// callers use it at once and do not store it. With 22 weapons the valid indices are 0 to 21.
Weaponinfo* WeaponSelectionManager::Selected() {
    if (currentWeaponIndex < 0 || static_cast<std::size_t>(currentWeaponIndex) >= weapons.size()) {
        Log::Error("WeaponSelectionManager on {}: weapon {} is selected but the panel has {} weapons",
                   gameObject().Path(), currentWeaponIndex, weapons.size());
        return nullptr;
    }
    return &weapons[static_cast<std::size_t>(currentWeaponIndex)];
}

// Brings the panel in line with currentWeaponIndex. With canShowWeapon false the model is left as
// it is, and only the ratings, buttons and saved choice follow.
void WeaponSelectionManager::SetWeapon(bool canShowWeapon) {
    const Weaponinfo* weapon = Selected();
    if (weapon == nullptr) {
        return;
    }
    if (canShowWeapon) {
        ShowWeapon(showDelay);
    }
    SetSlider(rangeSlider, weapon->range, "rangeSlider");
    SetSlider(stabilitySlider, weapon->stability, "stabilitySlider");
    SetSlider(zoomSlider, weapon->zoom, "zoomSlider");
    SetSlider(damageSlider, weapon->damage, "damageSlider");
    if (IsOwned(*weapon)) {
        MenuWidgets::SetShown(*this, buyButton, false, "buyButton");
        MenuWidgets::SetShown(*this, watchAdToUnlockButon, false, "watchAdToUnlockButon");
        MenuWidgets::SetShown(*this, playButton, true, "playButton");
        // Both numbers are saved together because they differ in meaning: the first is the
        // position in this list, the second the slot the match uses. A locked weapon never gets
        // here, so looking at one leaves the last owned choice saved.
        SavedKeys::selectedWeapon.Write(currentWeaponIndex);
        SavedKeys::weaponGameplayIndex.Write(weapon->weaponGameplayIndex);
        return;
    }
    ShowLocked(*weapon);
}

void WeaponSelectionManager::ShowLocked(const Weaponinfo& weapon) {
    MenuWidgets::SetShown(*this, playButton, false, "playButton");
    MenuWidgets::SetShown(*this, buyButton, true, "buyButton");
    if (const GameObject* buy = buyButton.Get()) {
        MenuWidgets::SetFirstChildText(*this, *buy, "buy (" + std::to_string(weapon.price) + ")");
    }
    // Whether an ad is ready is asked once, at this moment. The button keeps that state until
    // SetWeapon runs again.
    const AdManager* ads = AdManager::instance.Get();
    const bool adReady = ads != nullptr && ads->IsRewardReady();
    MenuWidgets::SetShown(*this, watchAdToUnlockButon, adReady, "watchAdToUnlockButon");
    if (const GameObject* watch = watchAdToUnlockButon.Get(); watch != nullptr && adReady) {
        // The first number counts the ads still to watch, not those watched: a weapon that needs 3
        // shows 3/3 at first and 2/3 after one ad.
        MenuWidgets::SetFirstChildText(*this, *watch,
                                       "watch ad to unlock" + std::to_string(RemainingAds(weapon)) + "/" +
                                           std::to_string(weapon.watchAdToUnlockTimes));
    }
}

// Until a first ad has been counted the store has no entry, and the weapon's full number serves as
// the default.
int WeaponSelectionManager::RemainingAds(const Weaponinfo& weapon) const {
    return PreferenceStore::Current().GetInt(SavedKeys::WatchAdToUnlockKey(weapon.weaponName),
                                             weapon.watchAdToUnlockTimes);
}

// A missing slider costs only its own rating; the log line names the field, and SetWeapon goes on
// with the rest.
void WeaponSelectionManager::SetSlider(const Ref<Slider>& slider, float value, std::string_view fieldName) {
    if (Slider* target = slider.Get()) {
        target->SetValue(value);
    } else {
        Log::Error("WeaponSelectionManager on {}: {} is not set; the rating {} is not shown",
                   gameObject().Path(), fieldName, value);
    }
}

void WeaponSelectionManager::WeaponButtonClick(Ref<GameObject> btn) {
    // This must come before the index changes, since HideWeapon acts on the weapon selected now.
    // Afterwards it would hide the new model and leave the old one standing.
    HideWeapon();
    const GameObject* button = btn.Get();
    // A missing button and a name that gives no index both end below zero and leave the selection
    // unchanged. An index past the end passes here and is caught by Selected.
    const int index = button != nullptr ? MenuWidgets::IndexFromName(*button) : -1;
    if (index < 0) {
        Log::Error("WeaponSelectionManager on {}: {} is not a weapon button (its name is not a weapon index)",
                   gameObject().Path(), button != nullptr ? button->Path() : std::string("an empty button"));
        return;
    }
    currentWeaponIndex = index;
    SetWeapon(true);
}

void WeaponSelectionManager::BuyButtonClick() {
    const Weaponinfo* weapon = Selected();
    // TrySpend is the last condition, so no coins are taken when the selection is invalid, and a
    // refused payment changes nothing.
    if (weapon == nullptr || !CoinBalance::TrySpend(weapon->price)) {
        return;
    }
    if (MainMenuManager* menu = MainMenuManager::instance.Get()) {
        menu->UpdateCoins();
    }
    // Ownership has to be stored before the two refreshes: ProcessWeapons reads it to remove the
    // lock, and SetWeapon reads it to offer the play button and save the choice.
    SetOwned(*weapon);
    ProcessWeapons();
    SetWeapon(true);
}

void WeaponSelectionManager::WatchAdToUnlockButtonClick() {
    if (AdManager* ads = AdManager::instance.Get()) {
        // The type is set before the ad starts, and it is the one OnCreate registered
        // GiveWeaponReward under. Without an ad manager the click has no effect.
        CommonInfo::rewardType = RewardType::UnlockWeapon;
        ads->ShowRewardedAD();
    }
}

void WeaponSelectionManager::GiveWeaponReward() {
    const Weaponinfo* weapon = Selected();
    if (weapon == nullptr) {
        return;
    }
    // A weapon that needs 3 ads goes from 3 to 2, then 1, then 0, and the third reward unlocks it.
    // Testing for 0 or less also unlocks a weapon whose number is 0, since its first reward gives
    // -1.
    const int remaining = RemainingAds(*weapon) - 1;
    PreferenceStore::Current().SetInt(SavedKeys::WatchAdToUnlockKey(weapon->weaponName), remaining);
    if (remaining <= 0) {
        SetOwned(*weapon);
        ProcessWeapons();
    }
    SetWeapon(true);
}

// The mode flag must be set before ProcessWeapons, which filters the buttons by it.
void WeaponSelectionManager::EnterMode(bool sniper, int index) {
    isSniper = sniper;
    currentWeaponIndex = index;
    ProcessWeapons();
    SetWeapon(true);
}

// If weapon 21 is owned, opening this mode also saves it as the selected weapon through SetWeapon;
// if it is locked, the earlier choice stays saved.
void WeaponSelectionManager::SniperModeButtonClick() {
    EnterMode(true, sniperWeaponIndex);
}

// Going back to the saved index drops a locked weapon that was only being looked at.
void WeaponSelectionManager::BonusModeButtonClick() {
    EnterMode(false, SavedKeys::selectedWeapon.Read());
}

void WeaponSelectionManager::ContinueButtonClick() {
    BonusModeButtonClick();
}

void WeaponSelectionManager::PlayButtonClick() {
    StartSequence(ToggleWeaponModel(showDelay, false));
}

// The drag zone gets the new model at once, while the model itself appears after `t` seconds. If
// the selection is invalid the zone keeps its former model.
void WeaponSelectionManager::ShowWeapon(float t) {
    if (WeaponRotatorZoneForWeaponPanel* zone = WeaponRotatorZoneForWeaponPanel::instance.Get()) {
        if (const Weaponinfo* weapon = Selected()) {
            zone->currentWeapon = weapon->model;
        }
    }
    StartSequence(ToggleWeaponModel(t, true));
}

void WeaponSelectionManager::HideWeapon() {
    SetModelShown(false);
}

void WeaponSelectionManager::HideWeapon(float t) {
    StartSequence(ToggleWeaponModel(t, false));
}

// The weapon is looked up after the wait. When A and then B are clicked within 0.1 s, both pending
// sequences show B, and A does not appear late beside it.
Sequence WeaponSelectionManager::ToggleWeaponModel(float t, bool isOn) {
    co_await Wait(t);
    SetModelShown(isOn);
}

// Only the selected weapon's model is touched, so showing one does not hide another.
void WeaponSelectionManager::SetModelShown(bool shown) {
    if (const Weaponinfo* weapon = Selected()) {
        if (GameObject* model = weapon->model.Get()) {
            model->SetActive(shown);
        }
    }
}

}  // namespace horde
