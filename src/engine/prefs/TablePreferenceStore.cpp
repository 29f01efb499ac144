/*
 * Copies the table's entries into a list in key order.
 */
#include "engine/prefs/TablePreferenceStore.h"

#include <algorithm>

namespace horde {

std::vector<std::pair<std::string, PreferenceTable::Entry>> TablePreferenceStore::Entries() const {
    std::vector<std::pair<std::string, PreferenceTable::Entry>> entries;
    entries.reserve(table.Size());
    table.ForEachEntry([&entries](std::string_view key, const PreferenceTable::Entry& entry) {
        entries.emplace_back(std::string(key), entry);
    });
    // Keys compare by byte value, so "Zoom" comes before "audio"; the sort makes the result
    // independent of the order in which the table visits entries.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

}  // namespace horde
