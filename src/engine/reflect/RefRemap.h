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
/// order (slots reused after objects were destroyed) are sorted once, at the first Apply after them,
/// rather than each moving the rest of the list. A large map whose slots lie close together (a whole
/// scene copied) is laid out by slot instead, without sorting, so that each of its thousands of
/// references is found at once.
class RefRemap {
public:
    void Add(Handle original, Handle copy) {
        const std::uint64_t key = Key(original);
        if (!pairs.empty() && pairs.back().first >= key) {
            sorted = false;
        }
        pairs.emplace_back(key, copy);
        settled = false;
    }
    /// The copy's handle, or the original when it points outside the copied tree.
    Handle Apply(Handle original) const {
        if (!settled) {
            Settle();
        }
        if (!bySlot.empty()) {
            const std::size_t index = std::size_t{original.slot} - firstSlot;
            if (original.slot < firstSlot || index >= bySlot.size()) {
                return original;
            }
            const SlotEntry& entry = bySlot[index];
            return entry.generation != 0 && entry.generation == original.generation ? entry.copy : original;
        }
        const std::uint64_t key = Key(original);
        const auto at = std::lower_bound(pairs.begin(), pairs.end(), key,
                                         [](const auto& pair, std::uint64_t k) { return pair.first < k; });
        return at == pairs.end() || at->first != key ? original : at->second;
    }

private:
    using Pairs = std::vector<std::pair<std::uint64_t, Handle>>;
    struct SlotEntry {
        std::uint32_t generation = 0;  ///< 0, which no handle has: no original in this slot
        Handle copy;
    };
    /// Below this many pairs a search is as quick as the table is to make.
    static constexpr std::size_t smallestBySlot = 256;
    /// A table at most this many times as long as the pairs it holds.
    static constexpr std::size_t sparsestBySlot = 8;

    static std::uint64_t Key(Handle h) { return (std::uint64_t{h.slot} << 32) | h.generation; }
    static std::uint32_t SlotOf(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }

    void Settle() const {
        if (!LayOutBySlot() && !sorted) {
            Sort();
            sorted = true;
        }
        settled = true;
    }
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
    }
    /// The table by slot, in the order the pairs were added (so the later copy of a handle stays),
    /// when they are many, close together and one generation to a slot; false when they are not.
    bool LayOutBySlot() const {
        bySlot.clear();
        if (pairs.size() < smallestBySlot) {
            return false;
        }
        const auto [lowest, highest] = std::minmax_element(
            pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        firstSlot = SlotOf(lowest->first);
        const std::size_t length = std::size_t{SlotOf(highest->first)} - firstSlot + 1;
        if (length > sparsestBySlot * pairs.size()) {
            return false;
        }
        bySlot.resize(length);
        for (const auto& [key, copy] : pairs) {
            SlotEntry& entry = bySlot[SlotOf(key) - firstSlot];
            const auto generation = static_cast<std::uint32_t>(key);
            if (entry.generation != 0 && entry.generation != generation) {
                bySlot.clear();  // two generations of one slot: only the search tells them apart
                return false;
            }
            entry = {generation, copy};
        }
        return true;
    }

    // Sorted or laid out lazily by the const Apply: neither is part of the value.
    mutable Pairs pairs;
    mutable bool sorted = true;
    mutable bool settled = true;
    mutable std::vector<SlotEntry> bySlot;
    mutable std::uint32_t firstSlot = 0;
};

}  // namespace horde
