#pragma once

#include <functional>

#include "services/ads/AdValues.h"

namespace horde {

/// The primary network's interstitial, as the game needs it. Its closed event reaches the game on
/// the main thread, never during a call into the kit.
class AdInterstitial {
public:
    virtual ~AdInterstitial() = default;
    virtual void AddClosedHandler(std::function<void()> handler) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

}  // namespace horde
