#pragma once

#include <functional>

#include "services/ads/AdValues.h"

namespace horde {

/// A loaded rewarded interstitial of the primary network, as the game needs it. The reward reaches
/// `onReward` on the main thread; an ad left before its end grants nothing and may be shown again.
class AdRewardedInterstitial {
public:
    virtual ~AdRewardedInterstitial() = default;
    virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
};

}  // namespace horde
