#pragma once

#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace horde {

/// The flag rule: a flag is an int key that counts as set only when it holds exactly 1
/// (missing, 0, 2 and -1 are all "not set"); setting writes 1, clearing writes 0.
bool IsFlagSet(const PreferenceStore& store, std::string_view key);
void SetFlag(PreferenceStore& store, std::string_view key, bool set);

/// A saved flag key (int, 1 = yes, default 0).
struct FlagKey {
    std::string_view name;

    bool IsSet(const PreferenceStore& store) const { return IsFlagSet(store, name); }
    bool IsSet() const { return IsSet(PreferenceStore::Current()); }
    void Write(PreferenceStore& store, bool set) const { SetFlag(store, name, set); }
    void Write(bool set) const { Write(PreferenceStore::Current(), set); }
};

}  // namespace horde
