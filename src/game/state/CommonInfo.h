#pragma once

#include <string_view>

#include "game/state/StoredEnums.h"

namespace horde {

/// Process-long shared state: the menu writes the chosen mode, level and boss count,
/// the match reads them when its scene is created, the endless modes count their waves here.
///
/// There is no initialiser: every field holds its type's zero value when the process starts
/// (`rewardType` is ChangeProfileName, `battleType` Story, `currentMode` empty, `infiniteLevel` 0).
/// Main thread only.
class CommonInfo {
public:
    /// What the next earned rewarded-ad reward is for; a one-shot request that AdManager.GiveReward
    /// dispatches and sets back to None.
    static RewardType rewardType;
    /// "missions" once the story list has been opened; read by nothing. A view of the constant
    /// MISSIONS (assign that, never a temporary string), so that it is constant-initialised like
    /// every other field and no code that runs before main can see it unmade.
    static std::string_view currentMode;
    /// Fire automatically when the crosshair rests on a living hostile enemy.
    static bool autoShoot;
    /// Index of the story level to play, counted from 0.
    static int levelToLoad;
    /// Mode of the next match.
    static BattleType battleType;
    /// Number of bosses in a boss battle.
    static int bossesToSpawn;
    /// Enemies added to the Infinite wave size.
    static int infiniteZombiesExtra;
    /// Wave number of the Infinite mode.
    static int infiniteLevel;
    /// Bosses added to an Infinite wave whose number is a multiple of 5; never reset.
    static int infiniteBossesCount;
    /// Targets added to the Sniper wave size.
    static int sniperInfiniteZombiesExtra;

    // The saved key names (see SavedKeys for their types and defaults). The spellings, typos
    // included, are the keys of saved data: never correct them.
    static constexpr std::string_view CURRENT_PLAYER_NAME = "currentPlayerName";
    static constexpr std::string_view COINS = "Coins";
    static constexpr std::string_view WINS = "wins";
    static constexpr std::string_view IS_FIRST_TIME = "fristTime";
    static constexpr std::string_view CURRNET_PROFILE_IMAGE_INDEX = "imageIndex";
    static constexpr std::string_view CHANGE_NAME_TIMES = "changeTimes";
    static constexpr std::string_view VOL = "vol";
    static constexpr std::string_view CURRENT_LEVEL = "currentLevel";
    static constexpr std::string_view WEAPON_GAMEPLAY_INDEX = "weaponGameplayIndex";
    static constexpr std::string_view SELECTED_WEAPON = "selectedWeapon";
    /// Suffix: weapon name + this = rewarded ads still to watch before that weapon unlocks.
    static constexpr std::string_view WATCH_AD_TO_UNLOCK_WEAPON = "watchAdToUnlockWeapon";
    /// Only the value stored in `currentMode`.
    static constexpr std::string_view MISSIONS = "missions";
    /// Declared for completeness; no code uses it.
    static constexpr std::string_view SNIPER_LEVELS = "sniperLevels";
    static constexpr std::string_view AUTO_SHOOT = "autoShoot";

    /// Puts every field back to its process-start value (tests only; the game never calls it).
    static void ResetToProcessStart();
};

}  // namespace horde
