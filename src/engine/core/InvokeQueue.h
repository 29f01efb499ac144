#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/sequence/WakeQueue.h"

namespace horde {

class Component;
struct OperationInfo;

/// Delayed and repeating calls of operations by name, in scaled time. A call is made on the first
/// frame at which its delay has passed, never on the frame that scheduled it. As with
/// sequences, deactivating the target's object cancels its calls; a disabled component still gets them.
class InvokeQueue {
public:
    explicit InvokeQueue(const Time& time);

    /// `rate` <= 0 makes a single call.
    void Schedule(Component& target, const OperationInfo& operation, float delay, float rate);
    void Cancel(const Component& target, std::string_view operationName);
    void CancelAll(const Component& target) {
        if (freeSlots.size() != calls.size()) {
            CancelPendingOf(target);  // most components of a scene being unloaded have no call pending
        }
    }
    bool IsPending(const Component& target, std::string_view operationName) const;
    void RunDue();

private:
    struct Call {
        Ref<Component> target;
        const OperationInfo* operation = nullptr;
        float rate = 0.0f;
        std::uint32_t generation = 1;
        bool inUse = false;
    };

    void CancelPendingOf(const Component& target);
    void Push(double at, std::uint32_t slot);
    void Free(std::uint32_t slot);

    const Time& time;
    std::vector<Call> calls;
    std::vector<std::uint32_t> freeSlots;
    WakeQueue queue;
    std::vector<WakeQueue::Entry> due;
};

}  // namespace horde
