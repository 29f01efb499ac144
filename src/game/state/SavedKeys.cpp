/*
 * Builds the per-level and per-weapon keys by appending straight to the name with no separator, so
 * "Gameplay" and 12 give "Gameplay12".
 */
#include "game/state/SavedKeys.h"

namespace horde {

std::string SavedKeys::LevelKey(std::string_view sceneName, int level) {
    std::string key(sceneName);
    key += std::to_string(level);
    return key;
}

std::string SavedKeys::WatchAdToUnlockKey(std::string_view weaponName) {
    std::string key(weaponName);
    key += CommonInfo::WATCH_AD_TO_UNLOCK_WEAPON;
    return key;
}

}  // namespace horde
