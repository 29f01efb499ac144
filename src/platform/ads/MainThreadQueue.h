#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace horde {

/// Hands work from any thread to the main thread: Post from anywhere, Drain on the main thread once a
/// frame. The game side of the ad kits posts every network callback here, so the game only ever sees
/// the networks' reports on the main thread, between its own calls.
class MainThreadQueue {
public:
    void Post(std::function<void()> task);
    /// Runs, in order, what was posted before this call; what they post waits for the next drain.
    void Drain();
    /// Callbacks run by Drain so far: the networks' reports that reached the game.
    std::uint64_t Delivered() const { return delivered; }

    /// A callback that, wherever it is called, posts the call of `handler` with copies of its arguments.
    /// An empty handler gives an empty callback.
    template <typename... Args>
    std::function<void(Args...)> Wrap(std::function<void(Args...)> handler) {
        if (!handler) {
            return {};
        }
        return [this, handler = std::move(handler)](Args... args) {
            Post([handler, ... copies = std::decay_t<Args>(args)] { handler(copies...); });
        };
    }

private:
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
    std::uint64_t delivered = 0;
};

}  // namespace horde
