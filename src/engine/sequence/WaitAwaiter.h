#pragma once

#include "engine/sequence/Sequence.h"

namespace horde {

/// What `co_await Wait(s)` and `co_await WaitRealtime(s)` suspend on: the sequence sleeps in the
/// scheduler's queue of its clock until `seconds` have passed, resuming on a later frame at the earliest.
struct WaitAwaiter {
    float seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

/// Suspends for `seconds` of scaled time; Wait(0) resumes on a later frame. Stalls at time scale 0.
inline WaitAwaiter Wait(float seconds) {
    return {seconds, false};
}

/// Suspends for `seconds` of real time, whatever the time scale.
inline WaitAwaiter WaitRealtime(float seconds) {
    return {seconds, true};
}

}  // namespace horde
