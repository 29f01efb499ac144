/*
 * Keeps yes/no values in the store's int entries; the read default of 0 makes a missing key unset.
 */
#include "game/state/FlagKey.h"

namespace horde {

bool IsFlagSet(const PreferenceStore& store, std::string_view key) {
    return store.GetInt(key, 0) == 1;
}

void SetFlag(PreferenceStore& store, std::string_view key, bool set) {
    store.SetInt(key, set ? 1 : 0);
}

}  // namespace horde
