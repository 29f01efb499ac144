#pragma once

#include "engine/prefs/TablePreferenceStore.h"

namespace horde {

/// A store that keeps its values in memory only: for tests, and for a run whose data directory
/// cannot be written. Save() and CommitFrame() have nothing to do.
class MemoryPreferenceStore final : public TablePreferenceStore {
public:
    MemoryPreferenceStore() : TablePreferenceStore(false) {}

    void Save() override {}
    void CommitFrame() override {}

    /// Number of keys held.
    std::size_t Size() const { return table.Size(); }

private:
};

}  // namespace horde
