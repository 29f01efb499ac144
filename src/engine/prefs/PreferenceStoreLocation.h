#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/OpenedPreferenceStore.h"

namespace horde {

/// Where the shipped preference store lives: the `--data-dir` directory when one is given, else
/// `$XDG_DATA_HOME/horde/`, else `~/.local/share/horde/`; the file is `prefs.sqlite` in it.
struct PreferenceStoreLocation {
    static constexpr std::string_view fileName = "prefs.sqlite";

    /// Empty when no directory could be found (no --data-dir, no XDG_DATA_HOME and no home).
    std::filesystem::path directory;
    /// Why `directory` is empty.
    std::string problem;

    std::filesystem::path File() const { return directory / fileName; }

    /// Resolves from the process environment. `dataDir` is the --data-dir value ("" when absent).
    static PreferenceStoreLocation Resolve(std::string_view dataDir);
    /// Resolves from given values (nullptr for an unset variable). As the XDG base directory rules
    /// say, an empty or relative XDG_DATA_HOME is ignored.
    static PreferenceStoreLocation Resolve(std::string_view dataDir, const char* xdgDataHome,
                                           const char* home);
};

/// Opens the shipped store at `location` (creating the directory when needed). When the directory
/// cannot be found, created or written, returns an in-memory store and a message, so the game can
/// say so and keep playing. Does not log the message itself.
OpenedPreferenceStore OpenPreferenceStore(const PreferenceStoreLocation& location);

}  // namespace horde
