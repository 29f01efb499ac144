#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ads/AdValues.h"

namespace horde {

class PrimaryAdNetwork;

/// The primary network's interstitial for one ad unit, made by PrimaryAdNetwork::CreateInterstitialAd.
/// A show uses the loaded ad up; it reports closed when it leaves the screen, however it left.
class PrimaryInterstitialAd : public std::enable_shared_from_this<PrimaryInterstitialAd> {
public:
    PrimaryInterstitialAd(PrimaryAdNetwork& network, std::string adUnitId);

    void AddClosedHandler(std::function<void()> handler) { closedHandlers.push_back(std::move(handler)); }
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded; }
    /// Ignored unless it is loaded and the screen is free.
    void Show();

private:
    PrimaryAdNetwork& network;
    std::string adUnitId;
    bool loaded = false;
    std::vector<std::function<void()>> closedHandlers;
};

}  // namespace horde
