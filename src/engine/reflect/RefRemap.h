#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace horde {

/// Maps the handles of an original object tree to those of its copy, so that references a template
/// holds to its own objects and components point into the instance.
/// A list sorted by key rather than a hash map: a copy adds its handles mostly in rising order, and a
/// tree of a few dozen handles is searched faster than nodes are allocated for it. Handles added out of
/// order (slots reused after objects were destroyed; a whole scene copied) are sorted once, at the first
/// Apply after them, rather than each moving the rest of the list.
class RefRemap {
public:
    void Add(Handle original, Handle copy) {
        const std::uint64_t key = Key(original);
        if (!pairs.empty() && pairs.back().first >= key) {
            sorted = false;
        }
        pairs.emplace_back(key, copy);
    }
    /// The copy's handle, or the original when it points outside the copied tree.
    Handle Apply(Handle original) const {
        if (!sorted) {
            Sort();
        }
        const std::uint64_t key = Key(original);
        const auto at = std::lower_bound(pairs.begin(), pairs.end(), key,
                                         [](const auto& pair, std::uint64_t k) { return pair.first < k; });
        return at == pairs.end() || at->first != key ? original : at->second;
    }

private:
    using Pairs = std::vector<std::pair<std::uint64_t, Handle>>;

    static std::uint64_t Key(Handle h) { return (std::uint64_t{h.slot} << 32) | h.generation; }
    /// Sorts by key; of a handle added twice, the later copy stays.
    void Sort() const {
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::size_t kept = 0;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            if (i + 1 < pairs.size() && pairs[i + 1].first == pairs[i].first) {
                continue;
            }
            pairs[kept++] = pairs[i];
        }
        pairs.resize(kept);
        sorted = true;
    }

    // Sorted lazily by the const Apply: the order is not part of the value.
    mutable Pairs pairs;
    mutable bool sorted = true;
};

}  // namespace horde
