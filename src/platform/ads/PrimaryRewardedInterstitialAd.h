#pragma once

#include <functional>
#include <memory>

#include "services/ads/AdValues.h"

namespace horde {

class PrimaryAdNetwork;

/// A loaded rewarded interstitial of the primary network, handed to the load callback of
/// PrimaryAdNetwork::LoadRewardedInterstitialAd. Watched to its end it reports the reward to the
/// callback given to Show and is used up; left early it stays loaded and can be shown again.
class PrimaryRewardedInterstitialAd : public std::enable_shared_from_this<PrimaryRewardedInterstitialAd> {
public:
    explicit PrimaryRewardedInterstitialAd(PrimaryAdNetwork& network);

    /// Ignored once used up or while the screen is busy.
    void Show(std::function<void(const AdReward&)> onReward);
    bool IsUsedUp() const { return usedUp; }

private:
    PrimaryAdNetwork& network;
    bool usedUp = false;
};

}  // namespace horde
