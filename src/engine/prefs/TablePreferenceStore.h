#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceTable.h"

namespace horde {

/// A store whose values live in a PreferenceTable: every read and write is the table's. What a store
/// adds is what happens to the changes (nothing in memory, a transaction in SQLite).
class TablePreferenceStore : public PreferenceStore {
public:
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
    std::vector<std::pair<std::string, PreferenceTable::Entry>> Entries() const override;

protected:
    /// `trackChanges`: whether the table lists what changed since the last commit.
    explicit TablePreferenceStore(bool trackChanges) : table(trackChanges) {}

    PreferenceTable table;
};

}  // namespace horde
