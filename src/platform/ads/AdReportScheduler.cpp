#include "platform/ads/AdReportScheduler.h"

#include <algorithm>
#include <iterator>

#include "platform/ads/AdNetworkSettings.h"

namespace horde {

AdReportScheduler::AdReportScheduler(const AdNetworkSettings& networkSettings) : settings(networkSettings) {}

void AdReportScheduler::After(float delay, std::function<void()> step) {
    steps.push_back({now + std::max(0.0f, delay), std::move(step)});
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
    const auto isDue = [this](const Step& step) { return step.due <= now + 1e-9; };
    if (std::none_of(steps.begin(), steps.end(), isDue)) {
        return;  // most ticks: nothing to take out, and nothing allocated
    }
    const auto laterOnes = std::stable_partition(steps.begin(), steps.end(), isDue);
    std::vector<Step> due(std::make_move_iterator(steps.begin()), std::make_move_iterator(laterOnes));
    steps.erase(steps.begin(), laterOnes);
    std::stable_sort(due.begin(), due.end(), [](const Step& a, const Step& b) { return a.due < b.due; });
    for (const Step& step : due) {
        step.run();
    }
}

void AdReportScheduler::WaitForReports() {
    if (reportThread) {
        reportThread->WaitIdle();
    }
}

}  // namespace horde
