/*
 * Shows a rewarded interstitial and settles its reward when the show ends. The network's callback
 * holds only a weak reference, so an ad destroyed during its show pays nothing.
 */
#include "platform/ads/PrimaryRewardedInterstitialAd.h"

#include "platform/ads/AdReportScheduler.h"
#include "platform/ads/PrimaryAdNetwork.h"

namespace horde {

PrimaryRewardedInterstitialAd::PrimaryRewardedInterstitialAd(PrimaryAdNetwork& owner) : network(owner) {}

void PrimaryRewardedInterstitialAd::Show(std::function<void(const AdReward&)> onReward) {
    if (usedUp) {
        return;
    }
    network.Present(AdFormat::RewardedInterstitial, [self = weak_from_this(),
                                                     onReward = std::move(onReward)](AdShowOutcome outcome) {
        auto ad = self.lock();
        if (!ad || outcome != AdShowOutcome::Completed) {
            return;
        }
        // Set whether or not a reward callback was given: a completed show with an empty onReward
        // still uses the ad up.
        ad->usedUp = true;
        if (onReward) {
            ad->network.Scheduler().ReportSoon([onReward] { onReward(PrimaryAdNetwork::Reward()); });
        }
    });
}

}  // namespace horde
