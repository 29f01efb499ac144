#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/ComponentAllocator.h"

namespace horde {

class SequenceScheduler;

/// A timed sequence: a C++20 coroutine that a component starts with StartSequence and that waits with
/// `co_await Wait(s)` (scaled time), `co_await WaitRealtime(s)`, `co_await NextFrame()` or by awaiting
/// another Sequence, which then runs to its end first. Created suspended; it runs only once started.
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;
        std::coroutine_handle<promise_type> continuation;
        std::exception_ptr error;  ///< what the body threw; the awaiter or the scheduler takes it up

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept { return FinalAwaiter{}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Frames come from the pool components live in: starting a sequence (every shot does) costs
        // no heap allocation once the pool has warmed up.
        static void* operator new(std::size_t size) { return ComponentAllocator::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            ComponentAllocator::Release(frame, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    /// Hands the coroutine over to the caller, which then owns its frame.
    Handle Release() { return std::exchange(handle, {}); }

    /// Awaiting a sequence runs it inside the awaiting one and resumes the awaiter at its end.
    auto operator co_await() && noexcept { return ChildAwaiter{handle}; }

private:
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        /// An exception out of the awaited sequence goes on in the awaiting one.
        void await_resume() const {
            if (child && child.promise().error) {
                std::rethrow_exception(child.promise().error);
            }
        }
    };

    explicit Sequence(Handle h) : handle(h) {}
    Handle handle;
};

}  // namespace horde

// The awaiters a sequence uses come with it.
#include "engine/sequence/NextFrameAwaiter.h"
#include "engine/sequence/WaitAwaiter.h"
