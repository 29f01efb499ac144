/*
 * Remembers which cells recent bakes blocked and marks them again in a grid whose key is equal in
 * every field.
 */
#include "platform/enemy/NavGridBakeCache.h"

#include <algorithm>
#include <utility>

#include "platform/enemy/NavGrid.h"

namespace horde {

bool NavGridBakeCache::Restore(const Key& key, NavGrid& target) {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&key](const Entry& e) { return e.key == key; });
    if (found == entries.end()) {
        return false;
    }
    // Only blocked cells are stored and none are cleared here, so `target` should arrive
    // unblocked.
    for (const int index : found->blocked) {
        target.SetBlocked(index, true);
    }
    ++restored;
    return true;
}

void NavGridBakeCache::Keep(Key key, const NavGrid& baked) {
    Entry entry{std::move(key), {}};
    for (int index = 0; index < baked.CellCount(); ++index) {
        if (!baked.IsWalkable(index)) {
            entry.blocked.push_back(index);
        }
    }
    // Dropping an equal key first keeps keys unique and avoids pushing out another bake
    // needlessly.
    std::erase_if(entries, [&entry](const Entry& e) { return e.key == entry.key; });
    if (entries.size() >= capacity) {
        entries.erase(entries.begin());
    }
    entries.push_back(std::move(entry));
}

}  // namespace horde
