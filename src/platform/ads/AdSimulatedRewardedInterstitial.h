#pragma once

#include <memory>

#include "platform/ads/MainThreadQueue.h"
#include "platform/ads/PrimaryRewardedInterstitialAd.h"
#include "services/ads/AdRewardedInterstitial.h"

namespace horde {

/// AdRewardedInterstitial over a simulated one; the reward is posted to the main thread.
class AdSimulatedRewardedInterstitial final : public AdRewardedInterstitial {
public:
    AdSimulatedRewardedInterstitial(std::shared_ptr<PrimaryRewardedInterstitialAd> loaded,
                                    MainThreadQueue& mainThread)
        : ad(std::move(loaded)), queue(mainThread) {}

    void Show(std::function<void(const AdReward&)> onReward) override {
        ad->Show(queue.Wrap(std::move(onReward)));
    }

private:
    std::shared_ptr<PrimaryRewardedInterstitialAd> ad;
    MainThreadQueue& queue;
};

}  // namespace horde
