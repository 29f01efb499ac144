#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace horde {

/// The store the application runs on, and what the player should be told about it.
struct OpenedPreferenceStore {
    /// Never null: the SQLite store, or an in-memory one when that could not be opened.
    std::unique_ptr<PreferenceStore> store;
    /// The SQLite file; empty when the store is in memory.
    std::filesystem::path file;
    /// Empty when the SQLite store opened; otherwise one message for the player (why nothing will
    /// be saved, and how to mend it), to be printed on start.
    std::string message;

    bool IsPersistent() const { return !file.empty(); }
};

}  // namespace horde
