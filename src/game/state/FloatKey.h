/*
 * Ties a float key's name to its default so that a read of a missing key cannot use a different
 * one. The overloads without a store forward to the others with PreferenceStore::Current().
 */
#pragma once

#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace horde {

/// A saved float key and its default.
struct FloatKey {
    // A view, so the text must outlive the key, as a string literal does.
    std::string_view name;
    float defaultValue;

    float Read(const PreferenceStore& store) const { return store.GetFloat(name, defaultValue); }
    float Read() const { return Read(PreferenceStore::Current()); }
    void Write(PreferenceStore& store, float value) const { store.SetFloat(name, value); }
    void Write(float value) const { Write(PreferenceStore::Current(), value); }
};

}  // namespace horde
