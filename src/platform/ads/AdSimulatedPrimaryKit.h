/*
 * Declares a primary kit that keeps no ads itself: each Create call returns a new adapter owned by
 * the caller, while a rewarded interstitial arrives later, through its callback, as a shared
 * pointer.
 */
#pragma once

#include "services/ads/AdPrimaryKit.h"

namespace horde {

class AdSimulation;

/// AdPrimaryKit over the simulated primary network; every callback is posted to the main thread.
class AdSimulatedPrimaryKit final : public AdPrimaryKit {
public:
    explicit AdSimulatedPrimaryKit(AdSimulation& simulation) : ads(simulation) {}

    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<AdBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) override;
    std::unique_ptr<AdInterstitial> CreateInterstitial(const std::string& adUnitId) override;
    std::unique_ptr<AdRewarded> CreateRewarded(const std::string& adUnitId) override;
    void LoadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  RewardedInterstitialLoaded onLoaded) override;

private:
    // Not owned. Both the network and the main-thread queue are reached through it, so it must
    // outlive the kit.
    AdSimulation& ads;
};

}  // namespace horde
