/*
 * Passes load, query and show calls straight to the primary rewarded ad, and sends both of its
 * events through the main-thread queue, which runs them in the order they were posted.
 */
#pragma once

#include <memory>

#include "platform/ads/MainThreadQueue.h"
#include "platform/ads/PrimaryRewardedAd.h"
#include "services/ads/AdRewarded.h"

namespace horde {

/// AdRewarded over a simulated primary rewarded ad; its events are posted to the main thread.
class AdSimulatedRewarded final : public AdRewarded {
public:
    AdSimulatedRewarded(std::shared_ptr<PrimaryRewardedAd> rewarded, MainThreadQueue& mainThread)
        : ad(std::move(rewarded)), queue(mainThread) {}

    void AddClosedHandler(std::function<void()> handler) override {
        ad->AddClosedHandler(queue.Wrap(std::move(handler)));
    }
    void AddUserEarnedRewardHandler(std::function<void(const AdReward&)> handler) override {
        // The handler takes the reward by reference, but Wrap stores a copy of the value, so it is
        // still valid when the queue runs the handler after the network's call has returned.
        ad->AddUserEarnedRewardHandler(queue.Wrap(std::move(handler)));
    }
    void LoadAd(const AdRequest& request) override { ad->LoadAd(request); }
    bool IsLoaded() const override { return ad->IsLoaded(); }
    void Show() override { ad->Show(); }

private:
    std::shared_ptr<PrimaryRewardedAd> ad;
    MainThreadQueue& queue;
};

}  // namespace horde
