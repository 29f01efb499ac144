#include "game/state/SavedKeys.h"

namespace horde {

bool IsFlagSet(const PreferenceStore& store, std::string_view key) {
    return store.GetInt(key, 0) == 1;
}

void SetFlag(PreferenceStore& store, std::string_view key, bool set) {
    store.SetInt(key, set ? 1 : 0);
}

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
