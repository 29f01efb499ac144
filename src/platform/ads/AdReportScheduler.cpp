#include "platform/ads/AdReportScheduler.h"

#include <algorithm>
#include <iterator>

#include "platform/ads/AdNetworkSettings.h"

namespace horde {

AdReportScheduler::AdReportScheduler(const AdNetworkSettings& networkSettings) : settings(networkSettings) {}

void AdReportScheduler::After(float delay, std::function<void()> step) {
    steps.push_back({now + std::max(0.0f, delay), nextOrder++, std::move(step)});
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

void AdReportScheduler::Tick(float realSeconds) {
    now += std::max(0.0f, realSeconds);
    const std::uint64_t cutoff = nextOrder;
    const auto isDue = [this, cutoff](const Step& step) {
        return step.order < cutoff && step.due <= now + 1e-9;
    };
    const auto laterOnes = std::stable_partition(steps.begin(), steps.end(), isDue);
    std::vector<Step> due(std::make_move_iterator(steps.begin()), std::make_move_iterator(laterOnes));
    steps.erase(steps.begin(), laterOnes);
    std::sort(due.begin(), due.end(), [](const Step& a, const Step& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const Step& step : due) {
        step.run();  // may schedule more: those wait for a later tick
    }
}

void AdReportScheduler::WaitForReports() {
    if (reportThread) {
        reportThread->WaitIdle();
    }
}

}  // namespace horde
