#pragma once

#include <functional>

#include "services/ads/AdValues.h"

namespace horde {

/// The primary network's rewarded ad, as the game needs it. Its events reach the game on the main
/// thread, never during a call into the kit.
class AdRewarded {
public:
    virtual ~AdRewarded() = default;
    virtual void AddClosedHandler(std::function<void()> handler) = 0;
    virtual void AddUserEarnedRewardHandler(std::function<void(const AdReward&)> handler) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

}  // namespace horde
