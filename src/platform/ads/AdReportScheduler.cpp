#include "platform/ads/AdReportScheduler.h"

#include <algorithm>
#include <iterator>

#include "platform/ads/AdNetworkSettings.h"

namespace horde {

AdReportScheduler::AdReportScheduler(const AdNetworkSettings& networkSettings) : settings(networkSettings) {}

void AdReportScheduler::After(float delay, std::function<void()> step) {
    // Kept in due order, after the steps due at the same time, so that the due ones are a prefix.
    const double due = now + std::max(0.0f, delay);
    const auto later = std::upper_bound(steps.begin(), steps.end(), due,
                                        [](double at, const Step& other) { return at < other.due; });
    steps.insert(later, {due, std::move(step)});
}

void AdReportScheduler::Report(std::function<void()> callback) {
    if (!settings.reportsOnWorkerThread) {
        callback();
        return;
    }
    if (!reportThread) {
        reportThread = std::make_unique<AdReportThread>();
    }
    reportThread->Post(std::move(callback));
}

void AdReportScheduler::ReportSoon(std::function<void()> callback) {
    After(0.0f, [this, callback = std::move(callback)] { Report(callback); });
}

void AdReportScheduler::Tick(float realSeconds) {
    now += std::max(0.0f, realSeconds);
    // The due steps are taken out before any runs, so what they schedule waits for a later tick.
    const auto firstLater =
        std::find_if(steps.begin(), steps.end(), [this](const Step& step) { return step.due > now + 1e-9; });
    if (firstLater == steps.begin()) {
        return;  // most ticks
    }
    // A step that ticks again (it should not) finds no spare list and makes its own.
    std::vector<Step> due = std::move(dueSpare);
    due.clear();
    std::move(steps.begin(), firstLater, std::back_inserter(due));
    steps.erase(steps.begin(), firstLater);
    for (const Step& step : due) {
        step.run();
    }
    due.clear();
    dueSpare = std::move(due);
}

void AdReportScheduler::WaitForReports() {
    if (reportThread) {
        reportThread->WaitIdle();
    }
}

}  // namespace horde
