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
/// tree of a few dozen handles is searched faster than nodes are allocated for it.
class RefRemap {
public:
    void Add(Handle original, Handle copy) {
        const std::uint64_t key = Key(original);
        if (pairs.empty() || pairs.back().first < key) {
            pairs.emplace_back(key, copy);
            return;
        }
        const auto at = LowerBound(key);
        if (at != pairs.end() && at->first == key) {
            at->second = copy;
        } else {
            pairs.emplace(at, key, copy);
        }
    }
    /// The copy's handle, or the original when it points outside the copied tree.
    Handle Apply(Handle original) const {
        const std::uint64_t key = Key(original);
        const auto at = std::lower_bound(pairs.begin(), pairs.end(), key,
                                         [](const auto& pair, std::uint64_t k) { return pair.first < k; });
        return at == pairs.end() || at->first != key ? original : at->second;
    }

private:
    using Pairs = std::vector<std::pair<std::uint64_t, Handle>>;

    static std::uint64_t Key(Handle h) { return (std::uint64_t{h.slot} << 32) | h.generation; }
    Pairs::iterator LowerBound(std::uint64_t key) {
        return std::lower_bound(pairs.begin(), pairs.end(), key,
                                [](const auto& pair, std::uint64_t k) { return pair.first < k; });
    }
    Pairs pairs;
};

}  // namespace horde
