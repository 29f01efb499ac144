/*
 * Runs posted callbacks one at a time, in order, on a thread of its own. Post queues under the
 * mutex and wakes Run; the destructor sets `stopping` and joins, and Run returns only once the
 * queue is empty, so reports already posted are still delivered.
 */
#include "platform/ads/AdReportThread.h"

namespace horde {

AdReportThread::AdReportThread() : thread([this] { Run(); }) {}

AdReportThread::~AdReportThread() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void AdReportThread::Post(std::function<void()> report) {
    {
        std::lock_guard lock(mutex);
        reports.push_back(std::move(report));
    }
    wake.notify_one();
}

void AdReportThread::WaitIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return reports.empty() && !delivering; });
}

void AdReportThread::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !reports.empty(); });
        if (reports.empty()) {
            return;  // stopping, with nothing left to deliver
        }
        std::function<void()> report = std::move(reports.front());
        reports.pop_front();
        delivering = true;
        // Unlocked during the call, so a report may itself Post without deadlock; `delivering`
        // keeps WaitIdle waiting meanwhile.
        lock.unlock();
        report();
        lock.lock();
        delivering = false;
        if (reports.empty()) {
            idle.notify_all();
        }
    }
}

}  // namespace horde
