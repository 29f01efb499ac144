#pragma once

#include <cstdint>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace horde {

/// A saved integer key and the default a read returns when it is missing.
struct IntKey {
    std::string_view name;
    std::int32_t defaultValue;

    std::int32_t Read(const PreferenceStore& store) const { return store.GetInt(name, defaultValue); }
    std::int32_t Read() const { return Read(PreferenceStore::Current()); }
    void Write(PreferenceStore& store, std::int32_t value) const { store.SetInt(name, value); }
    void Write(std::int32_t value) const { Write(PreferenceStore::Current(), value); }
};

}  // namespace horde
