#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceTable.h"

namespace horde {

/// A store that keeps its values in memory only: for tests, and for a run whose data directory
/// cannot be written. Save() and CommitFrame() have nothing to do.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    MemoryPreferenceStore() = default;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override {
        return table.GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue) const override {
        return table.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return table.GetString(key, defaultValue);
    }

    void SetInt(std::string_view key, std::int32_t value) override { table.SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { table.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override { table.SetString(key, value); }

    bool HasKey(std::string_view key) const override { return table.Find(key) != nullptr; }
    void DeleteKey(std::string_view key) override { table.Delete(key); }

    void Save() override {}
    void CommitFrame() override {}

    /// Number of keys held.
    std::size_t Size() const { return table.Size(); }

private:
    PreferenceTable table{false};
};

}  // namespace horde
