#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/ads/AdBannerView.h"
#include "services/ads/AdInterstitial.h"
#include "services/ads/AdRewarded.h"
#include "services/ads/AdRewardedInterstitial.h"
#include "services/ads/AdValues.h"

namespace horde {

/// What the game requires of the primary ad network. Every callback reaches the game on the main
/// thread and never during the call that caused it.
class AdPrimaryKit {
public:
    /// The load callback of a rewarded interstitial: the ad and no error on success, else the error.
    using RewardedInterstitialLoaded =
        std::function<void(std::shared_ptr<AdRewardedInterstitial>, std::optional<AdError>)>;

    virtual ~AdPrimaryKit() = default;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::unique_ptr<AdBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                           AdPosition position) = 0;
    virtual std::unique_ptr<AdInterstitial> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<AdRewarded> CreateRewarded(const std::string& adUnitId) = 0;
    virtual void LoadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                          RewardedInterstitialLoaded onLoaded) = 0;
};

}  // namespace horde
