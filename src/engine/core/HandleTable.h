#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"

namespace horde {

class Object;

/// Maps handles to live objects. A released slot bumps its generation, so every handle issued for
/// the old occupant reads as empty from then on. One table serves the whole process.
class HandleTable {
public:
    static HandleTable& Global() { return global; }

    Handle Allocate(Object* object);
    void Release(Handle handle);

    Object* Resolve(Handle handle) const {
        if (handle.slot >= slots.size()) {
            return nullptr;
        }
        const Slot& slot = slots[handle.slot];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

    /// How many handles were ever handed out: while it stays the same, no object or component was made,
    /// so a search for new ones need not run again.
    std::uint64_t HandedOut() const { return handedOut; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;
    };
    static constexpr std::uint32_t noFreeSlot = UINT32_MAX;
    static HandleTable global;  // constant-initialised, so no guard on the hot path

    std::vector<Slot> slots;
    std::uint32_t firstFree = noFreeSlot;
    std::uint64_t handedOut = 0;
};

}  // namespace horde
