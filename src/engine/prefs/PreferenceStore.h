#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/PreferenceTable.h"

namespace horde {

/// The persistent key-value store of the process: 32-bit integers, floats and strings by key.
///
/// - Every read names the default it returns when the key is missing.
/// - A key holds one value of one type. A read of another type returns that read's default
///   (a key written with SetFloat reads as the default through GetInt, and so on); a write of
///   another type replaces the value and its type.
/// - Writes are visible to reads at once. Persisting them is the store's business: the owner of the
///   main loop calls CommitFrame() at the end of every frame, and a persistent store commits there,
///   in one transaction, whatever the frame changed. Game code never flushes.
/// - Main thread only; no locking.
class PreferenceStore {
public:
    PreferenceStore() = default;
    virtual ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The value under `key` if it is an integer, else `defaultValue`.
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    /// The value under `key` if it is a float, else `defaultValue`.
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    /// The value under `key` if it is a string, else `defaultValue`.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    /// Whether `key` holds a value of any type.
    virtual bool HasKey(std::string_view key) const = 0;
    /// Removes `key` (of whatever type); nothing happens when it is missing.
    virtual void DeleteKey(std::string_view key) = 0;

    /// Commits every write not yet committed, now. For the application (on exit, before a risky
    /// step); game code has no need of it.
    virtual void Save() = 0;
    /// End of frame: commits the frame's writes in one transaction when anything changed; costs
    /// next to nothing when nothing did. Called by the owner of the main loop after every frame.
    virtual void CommitFrame() = 0;
    /// Every key with its value, sorted by key: what a recorded session started from and ended with.
    virtual std::vector<std::pair<std::string, PreferenceTable::Entry>> Entries() const = 0;

    /// The store of the process. Until SetCurrent names one, a process-lived in-memory store, so a
    /// read or write never fails for want of a store (nothing of it is persisted).
    static PreferenceStore& Current();
    /// Makes `store` (not owned; it must outlive its use) the store of the process; nullptr goes
    /// back to the process-lived in-memory store.
    static void SetCurrent(PreferenceStore* store);

private:
    static PreferenceStore* current;
};

}  // namespace horde

// The guard that makes a store current for a while comes with it.
#include "engine/prefs/ScopedCurrentPreferenceStore.h"
