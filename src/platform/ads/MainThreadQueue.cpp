/*
 * Collects tasks under a lock and runs them in posting order.
 */
#include "platform/ads/MainThreadQueue.h"

namespace horde {

void MainThreadQueue::Post(std::function<void()> task) {
    std::lock_guard lock(mutex);
    tasks.push_back(std::move(task));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex);
        // Taking the whole list lets tasks run unlocked; a task that posts would otherwise lock
        // the same mutex again.
        ready.swap(tasks);
    }
    for (const auto& task : ready) {
        ++delivered;
        task();
    }
}

}  // namespace horde
