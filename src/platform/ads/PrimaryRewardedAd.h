#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdSimulationValues.h"
#include "services/ads/AdValues.h"

namespace horde {

class PrimaryAdNetwork;

/// The primary network's rewarded ad for one ad unit, made by PrimaryAdNetwork::CreateRewardedAd.
/// A show uses the loaded ad up. Watched to its end it reports the earned reward, then closed; left
/// early it reports closed only.
class PrimaryRewardedAd : public std::enable_shared_from_this<PrimaryRewardedAd> {
public:
    PrimaryRewardedAd(PrimaryAdNetwork& network, std::string adUnitId);

    void AddClosedHandler(std::function<void()> handler) { closedHandlers.push_back(std::move(handler)); }
    void AddUserEarnedRewardHandler(std::function<void(const AdReward&)> handler) {
        rewardHandlers.push_back(std::move(handler));
    }
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded; }
    /// Ignored unless it is loaded and the screen is free.
    void Show();

private:
    void ReportShowEnd(AdShowOutcome outcome);

    PrimaryAdNetwork& network;
    std::string adUnitId;
    bool loaded = false;
    std::vector<std::function<void()>> closedHandlers;
    std::vector<std::function<void(const AdReward&)>> rewardHandlers;
};

}  // namespace horde
