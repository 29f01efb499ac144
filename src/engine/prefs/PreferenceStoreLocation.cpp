/*
 * Chooses the directory for saved preferences and opens the store there. Resolve only works out a
 * path or a problem text; OpenPreferenceStore then touches the disk. Opening steps down from a
 * writable SQLite store to a memory copy of a file that can only be read, and then to an empty
 * memory store, so the caller gets a store in each case. Both memory cases leave `file` empty and
 * carry a message for the player.
 */
#include "engine/prefs/PreferenceStoreLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace horde {

namespace fs = std::filesystem;

namespace {

/// The home directory from the password database, for a process started without HOME.
std::string HomeFromPasswordDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, hence the fixed size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 even when the user has no entry, and only the null `found` tells that
    // apart.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
        return {};
    }
    // The text lies in `buffer`, so it is copied into the returned string before the buffer goes.
    return found->pw_dir;
}

}  // namespace

PreferenceStoreLocation PreferenceStoreLocation::Resolve(std::string_view dataDir) {
    const char* home = std::getenv("HOME");
    std::string fallbackHome;
    // An empty HOME counts as unset. `fallbackHome` is declared outside this block because `home`
    // may point into it until Resolve returns.
    if (!home || !*home) {
        fallbackHome = HomeFromPasswordDatabase();
        home = fallbackHome.empty() ? nullptr : fallbackHome.c_str();
    }
    return Resolve(dataDir, std::getenv("XDG_DATA_HOME"), home);
}

PreferenceStoreLocation PreferenceStoreLocation::Resolve(std::string_view dataDir, const char* xdgDataHome,
                                                         const char* home) {
    PreferenceStoreLocation location;
    // An explicit directory wins and is used as given, without a "horde" folder added. It is made
    // absolute so that a later change of working directory cannot move it; if that fails, the path
    // stays as written.
    if (!dataDir.empty()) {
        std::error_code ec;
        fs::path directory = fs::absolute(fs::path(dataDir), ec);
        location.directory = ec ? fs::path(dataDir) : directory;
        return location;
    }
    // A relative XDG_DATA_HOME is passed over in favour of the home directory, while "/data" gives
    // "/data/horde".
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) {
        location.directory = fs::path(xdgDataHome) / "horde";
        return location;
    }
    if (home && *home) {
        location.directory = fs::path(home) / ".local" / "share" / "horde";
        return location;
    }
    location.problem = "no data directory: neither --data-dir, XDG_DATA_HOME nor a home directory is set";
    return location;
}

namespace {

/// A store file that can be read but not written: its saved data in memory, so the run plays with
/// them and changes nothing on disk; nothing when there is no such file to read.
std::optional<OpenedPreferenceStore> ReadOnly(const fs::path& file, std::string_view whyNotWritable) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    auto store = std::make_unique<MemoryPreferenceStore>();
    std::string error;
    // A failed read drops this store, and the caller goes on to an empty one.
    if (!SqlitePreferenceStore::ReadSaved(file, *store, error)) {
        return std::nullopt;
    }
    OpenedPreferenceStore opened;
    opened.store = std::move(store);
    opened.message = fmt::format(
        "Preferences in {} cannot be written ({}). Playing with the saved coins, unlocks and settings, but "
        "changes of this run will not be saved. Make the file and its folder writable, or choose another "
        "with --data-dir.",
        file.string(), whyNotWritable);
    return opened;
}

}  // namespace

OpenedPreferenceStore OpenPreferenceStore(const PreferenceStoreLocation& location) {
    auto inMemory = [](std::string_view why) {
        OpenedPreferenceStore opened;
        opened.store = std::make_unique<MemoryPreferenceStore>();
        opened.message = fmt::format(
            "Preferences cannot be saved ({}). Playing on with preferences kept in memory: coins, unlocks "
            "and "
            "settings of this run are lost when horde exits. Choose a writable directory with --data-dir.",
            why);
        return opened;
    };
    if (location.directory.empty()) {
        return inMemory(location.problem.empty() ? "no data directory" : location.problem);
    }
    std::error_code ec;
    // A directory that already exists is no error here.
    fs::create_directories(location.directory, ec);
    if (ec) {
        return inMemory(fmt::format("cannot create {}: {}", location.directory.string(), ec.message()));
    }
    const fs::path file = location.File();
    auto result = SqlitePreferenceStore::Open(file);
    if (!result.store) {
        // The saved values are tried before giving up on the file, so a player with a
        // write-protected file still sees their progress.
        if (std::optional<OpenedPreferenceStore> readOnly = ReadOnly(file, result.error)) {
            return std::move(*readOnly);
        }
        return inMemory(fmt::format("cannot write {}: {}", file.string(), result.error));
    }
    OpenedPreferenceStore opened;
    // The path is taken first, because the move on the next line leaves `result.store` null.
    opened.file = result.store->Path();
    opened.store = std::move(result.store);
    return opened;
}

}  // namespace horde
