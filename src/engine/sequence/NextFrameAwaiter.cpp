/*
 * Puts a suspended sequence on its scheduler's list for the next frame, using its promise.
 */
#include "engine/sequence/NextFrameAwaiter.h"

#include "engine/sequence/SequenceScheduler.h"

namespace horde {

void NextFrameAwaiter::await_suspend(Sequence::Handle waiting) const noexcept {
    auto& promise = waiting.promise();
    promise.scheduler->SleepOneFrame(promise.slot);
}

}  // namespace horde
