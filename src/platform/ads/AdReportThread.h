#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace horde {

/// The thread on which a network set to report off the main thread calls its callbacks, one after
/// another in the order they were handed over.
class AdReportThread {
public:
    AdReportThread();
    /// Delivers what it was handed, then stops.
    ~AdReportThread();
    AdReportThread(const AdReportThread&) = delete;
    AdReportThread& operator=(const AdReportThread&) = delete;

    void Post(std::function<void()> report);
    /// Blocks until everything handed over so far has been delivered.
    void WaitIdle();

private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> reports;
    bool delivering = false;
    bool stopping = false;
    std::thread thread;  // last: starts once the members above exist
};

}  // namespace horde
