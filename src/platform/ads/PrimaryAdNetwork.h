#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdFill.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdSimulationValues.h"
#include "services/ads/AdValues.h"

namespace horde {

struct AdNetworkSettings;
class AdReportScheduler;
class PrimaryBannerView;
class PrimaryInterstitialAd;
class PrimaryRewardedAd;
class PrimaryRewardedInterstitialAd;

/// The simulated primary ad network: banner views, an interstitial, a rewarded ad and rewarded
/// interstitials, each bound to an ad-unit identifier. Its calls never report before they return;
/// every report comes from a later tick of the scheduler, on the thread the settings name.
class PrimaryAdNetwork {
public:
    /// The load callback of a rewarded interstitial: the ad on success, else no ad and the error.
    using RewardedInterstitialLoaded =
        std::function<void(std::shared_ptr<PrimaryRewardedInterstitialAd>, std::optional<AdError>)>;

    PrimaryAdNetwork(const AdNetworkSettings& settings, AdReportScheduler& scheduler, AdScreen& screen);
    PrimaryAdNetwork(const PrimaryAdNetwork&) = delete;
    PrimaryAdNetwork& operator=(const PrimaryAdNetwork&) = delete;

    /// Reports `onComplete` after the load delay (even when the settings make it fail to initialise).
    void Initialize(std::function<void()> onComplete);
    /// A banner view shows once loaded unless it has been hidden.
    std::shared_ptr<PrimaryBannerView> CreateBannerView(std::string adUnitId, AdSize size,
                                                        AdPosition position);
    std::shared_ptr<PrimaryInterstitialAd> CreateInterstitialAd(std::string adUnitId);
    std::shared_ptr<PrimaryRewardedAd> CreateRewardedAd(std::string adUnitId);
    void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    RewardedInterstitialLoaded onLoaded);

    /// The banner views that still exist, in the order they were created.
    std::vector<std::shared_ptr<const PrimaryBannerView>> Banners() const;

    // For the network's own ad objects.
    /// Decides the load now and applies the outcome (no error: filled) on the main thread after the
    /// load delay.
    void Load(const std::string& adUnitId, std::function<void(std::optional<AdError>)> apply);
    /// Puts one of this network's full-screen ads on the screen; false while another is shown.
    bool Present(AdFormat format, AdScreen::Finish onFinish);
    AdReportScheduler& Scheduler() { return scheduler; }
    /// What a rewarded ad grants (the game ignores it).
    static AdReward Reward() { return {"Reward", 1.0}; }

private:
    std::optional<AdError> DecideLoad(const std::string& adUnitId);

    const AdNetworkSettings& settings;
    AdFill fill{AdFill::primaryStream};
    AdReportScheduler& scheduler;
    AdScreen& screen;
    mutable std::vector<std::weak_ptr<PrimaryBannerView>> banners;
};

}  // namespace horde
