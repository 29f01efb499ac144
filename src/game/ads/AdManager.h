#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflector.h"
#include "services/ads/AdPrimaryKit.h"
#include "services/ads/AdSecondaryKit.h"

namespace horde {

class AdNetworkKit;

/// The ad service: banners, interstitials and rewarded ads from two networks, and the dispatch of
/// earned rewards. One lives for the whole run: the first one created registers itself in `instance`
/// and survives every scene load; callers test `instance` before each call.
///
/// Designer notes: put it on a root object of the first scene. The publisher's identifiers come from
/// the ad settings file, not from the scene. Before asking for a rewarded ad, write the purpose into
/// CommonInfo::rewardType; the reward goes to the receiver registered for it in RewardReceivers.
class AdManager final : public Component {
public:
    static void Reflect(Reflector& r);

    /// The service; set by the first one created.
    static Ref<AdManager> instance;

    AdManager() = default;
    /// Copies the configuration; the copy requests its own ads when it is created.
    AdManager(const AdManager& other);

    /// Requests every banner and full-screen ad at once; no banner is visible until asked for.
    void OnCreate() override;
    /// Runs the secondary loads that failed last frame again.
    void OnUpdate() override;

    // Banners (a slot without a banner view is skipped).
    void ShowBanners();
    void HideBanners();
    void ShowGameplayBanner();
    void HideGameplayBanner();
    void ShowBigBanner();
    void HideBigBanner();
    void ShowExitBanner();
    void HideExitBanner();

    /// The primary interstitial if loaded, else the secondary one if loaded, else nothing.
    void ShowIntertitial();
    /// A held rewarded interstitial, else the primary rewarded ad if loaded, else the secondary rewarded
    /// placement if loaded, else nothing (the purpose in CommonInfo::rewardType stays).
    void ShowRewardedAD();
    /// Whether ShowRewardedAD would show something now.
    bool IsRewardReady() const;
    /// Requests again every primary full-screen ad that is not ready.
    void CheckForAds();

    // Secondary network listener.
    void OnInitializationComplete();
    void OnInitializationFailed(SecondaryInitializationError error, const std::string& message);
    void OnSecondaryAdLoaded(const std::string& placement);
    void OnSecondaryAdFailedToLoad(const std::string& placement, SecondaryLoadError error,
                                   const std::string& message);
    void OnSecondaryAdShowStart(const std::string& placement);
    void OnSecondaryAdShowClick(const std::string& placement);
    void OnSecondaryAdShowFailure(const std::string& placement, SecondaryShowError error,
                                  const std::string& message);
    void OnSecondaryAdShowComplete(const std::string& placement, SecondaryShowCompletionState state);

    // Primary network events.
    void Interstitial_OnAdClosed();
    void RewardedAd_OnAdClosed();
    void RewardedAd_OnUserEarnedReward(const AdReward& reward);
    void AdLoadCallback(std::shared_ptr<AdRewardedInterstitial> ad, std::optional<AdError> error);
    void UserEarnedRewardCallback(const AdReward& reward);

    // Primary ad units (from the ad settings; never shown or logged).
    std::string bannerID;
    std::string intersititalID;
    std::string rewardedIntersititalID;
    std::string rewardedID;
    std::unique_ptr<AdBannerView> banner1;         ///< 320 × 50, top-left
    std::unique_ptr<AdBannerView> banner2;         ///< 320 × 50, top-right
    std::unique_ptr<AdBannerView> gameplayBanner;  ///< 320 × 50, top centre, during play
    std::unique_ptr<AdBannerView> bigBanner;       ///< 300 × 250, bottom-left
    std::unique_ptr<AdBannerView> exitBanner;      ///< 300 × 250, bottom-right
    std::unique_ptr<AdInterstitial> interstitial;
    /// Held only between a successful load and the reward for it.
    std::shared_ptr<AdRewardedInterstitial> rewardedInterstitialAd;
    std::unique_ptr<AdRewarded> rewardedAd;
    /// The request built most recently; every load builds a new one.
    AdRequest request;
    // Secondary network.
    std::string gameID;
    std::string secondaryIntertitialID = "Interstitial_Android";
    std::string secondaryRewardedID = "Rewarded_Android";
    /// The rewarded placement reported a load and has not completed a show since.
    bool isSecondaryRewardedAdLoaded = false;
    /// The same for the interstitial placement.
    bool isSecondaryIntertitialAdLoaded = false;

private:
    void CreateBanner();
    void CreateIntersitital();
    void CreateRewardedAD();
    void LoadIntersitial();
    void LoadRewardedAD();
    void LoadRewardedIntertitialAD();
    void LoadSecondaryIntertitialAD();
    void LoadSecondaryRewardedAds();
    void GiveReward();

    AdNetworkKit& Networks() const;
    /// The service as the secondary network's listener.
    SecondaryAdListener Listener();
    /// `handler` as a callback that does nothing once this service is gone.
    template <typename... Args>
    std::function<void(Args...)> Bound(void (AdManager::*handler)(Args...));

    // A secondary load that failed is tried again on the next frame, not inside the failure report:
    // a network that fails at once must not recurse, nor loop within one frame.
    bool retrySecondaryIntertitial = false;
    bool retrySecondaryRewarded = false;
};

template <typename... Args>
std::function<void(Args...)> AdManager::Bound(void (AdManager::*handler)(Args...)) {
    return [self = Ref<AdManager>(this), handler](Args... args) {
        if (AdManager* service = self.Get()) {
            (service->*handler)(std::forward<Args>(args)...);
        }
    };
}

}  // namespace horde
