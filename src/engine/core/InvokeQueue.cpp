/*
 * Stores each scheduled call in a reusable slot and puts a wake entry carrying the slot's
 * generation into the time queue. Cancelling only frees the slot and leaves its wake entry queued;
 * RunDue later drops entries whose generation no longer matches. Each slot is either in use or
 * listed in freeSlots, which CancelAll relies on to skip its search.
 */
#include "engine/core/InvokeQueue.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ComponentFault.h"
#include "engine/reflect/OperationInfo.h"

namespace horde {

InvokeQueue::InvokeQueue(const Time& worldTime) : time(worldTime) {}

void InvokeQueue::Schedule(Component& target, const OperationInfo& operation, float delay, float rate) {
    std::uint32_t slot;
    if (freeSlots.empty()) {
        calls.emplace_back();
        freeSlots.reserve(calls.capacity());  // so that freeing a call never allocates
        slot = static_cast<std::uint32_t>(calls.size() - 1);
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    Call& call = calls[slot];
    call.target = Ref<Component>(target);
    call.operation = &operation;
    call.rate = rate;
    call.inUse = true;
    Push(time.time + std::max(0.0f, delay), slot);
}

void InvokeQueue::Push(double at, std::uint32_t slot) {
    // The next frame is the earliest allowed, so a zero delay still waits one frame.
    queue.Push(at, time.frameCount + 1, slot, calls[slot].generation);
}

void InvokeQueue::Free(std::uint32_t slot) {
    Call& call = calls[slot];
    call.inUse = false;
    call.target.Reset();
    call.operation = nullptr;
    // Makes wake entries still queued for the old call stale, even after the slot is reused.
    ++call.generation;
    freeSlots.push_back(slot);
}

void InvokeQueue::Cancel(const Component& target, std::string_view operationName) {
    for (std::uint32_t slot = 0; slot < calls.size(); ++slot) {
        const Call& call = calls[slot];
        if (call.inUse && call.target.Get() == &target && call.operation->name == operationName) {
            Free(slot);
        }
    }
}

void InvokeQueue::CancelPendingOf(const Component& target) {
    for (std::uint32_t slot = 0; slot < calls.size(); ++slot) {
        if (calls[slot].inUse && calls[slot].target.Get() == &target) {
            Free(slot);
        }
    }
}

bool InvokeQueue::IsPending(const Component& target, std::string_view operationName) const {
    return std::any_of(calls.begin(), calls.end(), [&](const Call& call) {
        return call.inUse && call.target.Get() == &target && call.operation->name == operationName;
    });
}

void InvokeQueue::RunDue() {
    queue.TakeDue(time.time, time.frameCount, due);
    for (const WakeQueue::Entry& wake : due) {
        const Call& call = calls[wake.slot];
        // Also catches calls cancelled by an operation that ran earlier in this same loop.
        if (!call.inUse || call.generation != wake.generation) {
            continue;
        }
        Component* target = call.target.Get();
        if (target == nullptr || !target->gameObject().IsActiveInHierarchy()) {
            Free(wake.slot);
            continue;
        }
        // Copied out because Free clears the field, and because the operation may schedule more
        // calls and so move the slots in memory.
        const OperationInfo* operation = call.operation;
        if (call.rate > 0.0f) {
            // Counts from the due time, not the current time, so repeats do not drift: due at 2.0
            // with rate 0.5 and run at 2.1, the next is due at 2.5. Queued before the call, so the
            // operation can cancel its own repeat.
            Push(wake.at + call.rate, wake.slot);
        } else {
            Free(wake.slot);
        }
        ComponentFault::Guard(*target, "Invoke", operation->name,
                              [&] { operation->call(*target, OperationArgument{}); });
    }
    due.clear();
}

}  // namespace horde
