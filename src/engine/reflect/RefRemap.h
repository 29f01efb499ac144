#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Handle.h"

namespace horde {

/// Maps the handles of an original object tree to those of its copy, so that references a template
/// holds to its own objects and components point into the instance.
class RefRemap {
public:
    void Add(Handle original, Handle copy) { map[Key(original)] = copy; }
    /// The copy's handle, or the original when it points outside the copied tree.
    Handle Apply(Handle original) const {
        auto it = map.find(Key(original));
        return it == map.end() ? original : it->second;
    }

private:
    static std::uint64_t Key(Handle h) { return (std::uint64_t{h.slot} << 32) | h.generation; }
    std::unordered_map<std::uint64_t, Handle> map;
};

}  // namespace horde
