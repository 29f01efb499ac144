#pragma once

#include "engine/sequence/Sequence.h"

namespace horde {

/// What `co_await NextFrame()` suspends on: the sequence resumes in the next frame's resume step.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

inline NextFrameAwaiter NextFrame() {
    return {};
}

}  // namespace horde
