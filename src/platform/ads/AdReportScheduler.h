#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ads/AdReportThread.h"

namespace horde {

struct AdNetworkSettings;

/// The clock and the mail room of the simulated networks. Work a network schedules runs on the main
/// thread at a later tick, never in the tick that is running, so a network that answers every request
/// with a failure cannot make one frame loop; the callbacks that work calls are delivered where the
/// settings say reports arrive.
class AdReportScheduler {
public:
    explicit AdReportScheduler(const AdNetworkSettings& settings);

    /// Real seconds since the simulation began.
    double Now() const { return now; }
    /// Runs `step` on the main thread at the first tick at least `delay` real seconds from now.
    void After(float delay, std::function<void()> step);
    /// Calls a network callback: at once on the main thread, or handed to the report thread.
    void Report(std::function<void()> callback);
    /// Reports at the next tick, after everything scheduled before it: for reports that a call or a
    /// viewer's action causes, which must neither come inside that call nor overtake earlier reports.
    void ReportSoon(std::function<void()> callback);
    /// Advances the clock and runs the steps that are due, earliest first, in the order they were
    /// scheduled.
    void Tick(float realSeconds);
    /// Blocks until the report thread has delivered everything handed to it.
    void WaitForReports();

private:
    struct Step {
        double due;
        std::function<void()> run;
    };

    const AdNetworkSettings& settings;
    double now = 0.0;
    std::vector<Step> steps;     ///< in due order
    std::vector<Step> dueSpare;  ///< Tick's list between ticks, so that a tick allocates nothing
    std::unique_ptr<AdReportThread> reportThread;  // started by the first report sent off the main thread
};

}  // namespace horde
