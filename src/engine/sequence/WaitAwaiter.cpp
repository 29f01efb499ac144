/*
 * Puts a suspended sequence to sleep by handing its promise's slot to its scheduler.
 */
#include "engine/sequence/WaitAwaiter.h"

#include "engine/sequence/SequenceScheduler.h"

namespace horde {

void WaitAwaiter::await_suspend(Sequence::Handle waiting) const noexcept {
    auto& promise = waiting.promise();
    promise.scheduler->Sleep(promise.slot, seconds, realtime);
}

}  // namespace horde
