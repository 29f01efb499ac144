/*
 * Ties a string key's name to its default, with store-less overloads that forward to
 * PreferenceStore::Current(). Both members are views whose text must outlive the key, while Read
 * hands back a string the caller owns.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace horde {

/// A saved string key and its default.
struct StringKey {
    std::string_view name;
    std::string_view defaultValue;

    std::string Read(const PreferenceStore& store) const { return store.GetString(name, defaultValue); }
    std::string Read() const { return Read(PreferenceStore::Current()); }
    void Write(PreferenceStore& store, std::string_view value) const { store.SetString(name, value); }
    void Write(std::string_view value) const { Write(PreferenceStore::Current(), value); }
};

}  // namespace horde
