/*
 * Loads and shows one rewarded ad through the shared network and turns the end of a show into
 * reward and closed reports. A successful load sets the flag that Show needs, and an accepted show
 * clears it, so the next one needs a new load.
 */
#include "platform/ads/PrimaryRewardedAd.h"

#include "platform/ads/AdReportScheduler.h"
#include "platform/ads/PrimaryAdNetwork.h"

namespace horde {

PrimaryRewardedAd::PrimaryRewardedAd(PrimaryAdNetwork& owner, std::string unitId)
    : network(owner), adUnitId(std::move(unitId)) {}

void PrimaryRewardedAd::LoadAd(const AdRequest& /*request*/) {
    network.Load(adUnitId, [self = weak_from_this()](std::optional<AdError> error) {
        if (auto ad = self.lock()) {
            ad->loaded = !error;
        }
    });
}

void PrimaryRewardedAd::Show() {
    if (!loaded) {
        return;
    }
    const bool shown = network.Present(AdFormat::Rewarded, [self = weak_from_this()](AdShowOutcome outcome) {
        if (auto ad = self.lock()) {
            ad->ReportShowEnd(outcome);
        }
    });
    if (shown) {
        loaded = false;
    }
}

void PrimaryRewardedAd::ReportShowEnd(AdShowOutcome outcome) {
    const bool earned = outcome == AdShowOutcome::Completed;
    // One report carries both lists, which keeps rewards ahead of closes. The lists are copied, so
    // handlers added after this point miss the report.
    network.Scheduler().ReportSoon([earned, rewards = rewardHandlers, closes = closedHandlers] {
        if (earned) {
            for (const auto& handler : rewards) {
                handler(PrimaryAdNetwork::Reward());
            }
        }
        for (const auto& handler : closes) {
            handler();
        }
    });
}

}  // namespace horde
