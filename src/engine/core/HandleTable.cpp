/*
 * Hands out slots for live objects and reuses released ones through a free list threaded through
 * nextFree, with the last released slot taken first.
 */
#include "engine/core/HandleTable.h"

namespace horde {

constinit HandleTable HandleTable::global;

Handle HandleTable::Allocate(Object* object) {
    ++handedOut;
    if (firstFree != noFreeSlot) {
        const std::uint32_t index = firstFree;
        Slot& slot = slots[index];
        firstFree = slot.nextFree;
        slot.object = object;
        return {index, slot.generation};
    }
    slots.push_back({object, 1, noFreeSlot});
    return {static_cast<std::uint32_t>(slots.size() - 1), 1};
}

void HandleTable::Release(Handle handle) {
    // A stale or empty handle stops here, so a second release cannot put the slot on the free list
    // twice.
    if (Resolve(handle) == nullptr) {
        return;
    }
    Slot& slot = slots[handle.slot];
    slot.object = nullptr;
    // Skip 0 on wrap-around: it marks the empty handle.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    slot.nextFree = firstFree;
    firstFree = handle.slot;
}

}  // namespace horde
