#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"
#include "game/state/CommonInfo.h"
#include "game/state/FlagKey.h"
#include "game/state/FloatKey.h"
#include "game/state/IntKey.h"
#include "game/state/StringKey.h"

namespace horde {

/// The table of saved keys: every fixed key with its type and default, and the makers
/// of the keys that are built from a name. Read and write saved values through these, so that each
/// default is stated once. Change "Coins" only through CoinBalance.
struct SavedKeys {
    /// The daily-reward kit's running total of claimed rewards; CommonInfo has no constant for it.
    static constexpr std::string_view DAILY_REWARD_TOTAL = "MY_REWARD_KEY";

    static constexpr StringKey currentPlayerName{CommonInfo::CURRENT_PLAYER_NAME, "no name"};
    static constexpr IntKey coins{CommonInfo::COINS, 0};
    /// Shown in the ranking; nothing writes it, so it stays 0.
    static constexpr IntKey wins{CommonInfo::WINS, 0};
    /// 0 until the profile panel has been shown once; any other value hides it (not a flag: 2 hides
    /// the panel too).
    static constexpr IntKey firstTime{CommonInfo::IS_FIRST_TIME, 0};
    static constexpr IntKey imageIndex{CommonInfo::CURRNET_PROFILE_IMAGE_INDEX, 0};
    static constexpr IntKey changeTimes{CommonInfo::CHANGE_NAME_TIMES, 0};
    static constexpr FloatKey vol{CommonInfo::VOL, 1.0f};
    static constexpr FlagKey autoShoot{CommonInfo::AUTO_SHOOT};
    /// One past the last story level won.
    static constexpr IntKey currentLevel{CommonInfo::CURRENT_LEVEL, 0};
    /// Index in the player's weapon switcher of the weapon carried into the match.
    static constexpr IntKey weaponGameplayIndex{CommonInfo::WEAPON_GAMEPLAY_INDEX, 20};
    static constexpr IntKey selectedWeapon{CommonInfo::SELECTED_WEAPON, 0};
    static constexpr IntKey dailyRewardTotal{DAILY_REWARD_TOTAL, 0};

    // The player's settings beyond "vol" and "autoShoot" (ours; PlayerSettings gives their ranges).
    static constexpr FloatKey mouseSensitivityX{"mouseSensitivityX", 2.0f};
    static constexpr FloatKey mouseSensitivityY{"mouseSensitivityY", 2.0f};
    static constexpr FlagKey invertY{"invertY"};
    /// Vertical field of view of the player's camera, degrees.
    static constexpr FloatKey fieldOfView{"fieldOfView", 60.0f};
    /// Degrees a second with the look stick pushed fully over.
    static constexpr FloatKey gamepadSensitivity{"gamepadSensitivity", 180.0f};
    /// No muzzle flashes, no camera shake.
    static constexpr FlagKey reduceFlashes{"reduceFlashes"};
    /// 0 the standard crosshair colours, 1 the colour-blind-safe ones (CrosshairPalette).
    static constexpr IntKey crosshairPalette{"crosshairPalette", 0};
    static constexpr FlagKey subtitles{"subtitles"};
    /// Any key or button ends the kill cam at once.
    static constexpr FlagKey skipKillCam{"skipKillCam"};
    /// Prefixes of the key bindings: "keyBinding" or "padBinding" followed by the action's name
    /// ("keyBindingFire" = "Mouse0"); the default is the action's default control.
    static constexpr std::string_view KEY_BINDING = "keyBinding";
    static constexpr std::string_view PAD_BINDING = "padBinding";

    /// The level key: the match scene's name (or LevelManager's prefix) followed directly by the
    /// decimal level number ("Gameplay", 3 -> "Gameplay3"). A flag: 1 = unlocked.
    static std::string LevelKey(std::string_view sceneName, int level);
    /// Weapon owned: the key is the weapon's name itself. A flag: 1 = owned.
    static std::string WeaponOwnedKey(std::string_view weaponName) { return std::string(weaponName); }
    /// Rewarded ads still to watch before the weapon unlocks: weapon name + "watchAdToUnlockWeapon".
    /// Its default is the weapon's own `watchAdToUnlockTimes`, so it has no fixed default here.
    static std::string WatchAdToUnlockKey(std::string_view weaponName);
};

}  // namespace horde
