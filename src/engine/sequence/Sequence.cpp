/*
 * Joins sequences into chains: awaiting a child registers it with the parent's scheduler and runs
 * it at once, and its end frees its record and continues the parent.
 */
#include "engine/sequence/Sequence.h"

#include "engine/sequence/SequenceScheduler.h"

namespace horde {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle) {
            handle.destroy();
        }
        // Leaves the other one empty, so a frame has a single owner to destroy it.
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle) {
        handle.destroy();
    }
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (!promise.continuation) {
        return std::noop_coroutine();  // a root: the scheduler sees it done and frees it
    }
    // Frees only the record; the frame lives on, so await_resume can still read its error.
    promise.scheduler->FinishChild(promise.slot);
    return promise.continuation;
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& parentPromise = parent.promise();
    promise_type& childPromise = child.promise();
    childPromise.scheduler = parentPromise.scheduler;
    childPromise.continuation = parent;
    childPromise.slot = parentPromise.scheduler->AdoptChild(child, parentPromise.slot);
    return child;
}

}  // namespace horde
