/*
 * Runs the ads of two networks behind one component and turns a finished rewarded ad into a single
 * granted reward. OnCreate reads the identifiers, creates the primary network's ads and starts the
 * secondary network, whose loads wait for its initialisation report. Later work is driven by
 * callbacks: they record what is loaded, ask for replacements and end in GiveReward when a reward
 * is earned. The show methods try the primary network first and use the secondary flags as a
 * fallback. The purpose of a reward travels outside the class, in CommonInfo::rewardType, which
 * must be set before the ad is shown.
 */
#include "game/ads/AdManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/ads/RewardReceivers.h"
#include "game/state/CommonInfo.h"
#include "services/ads/AdNetworkKit.h"

namespace horde {

// Empty until the first OnCreate. As a Ref it counts as missing once the service is destroyed, and
// the next service created then takes the place.
Ref<AdManager> AdManager::instance;

void AdManager::Reflect(Reflector& r) {
    // The identifiers are settings, not scene content: they are not reflected, so no scene file or
    // dump ever holds them.
    r.Field("secondaryIntertitialID", &AdManager::secondaryIntertitialID);
    r.Field("secondaryRewardedID", &AdManager::secondaryRewardedID);
    // The operations listed here take no arguments and return nothing. IsRewardReady returns a
    // value and is left to callers in code.
    r.Operation("ShowBanners", &AdManager::ShowBanners);
    r.Operation("HideBanners", &AdManager::HideBanners);
    r.Operation("ShowGameplayBanner", &AdManager::ShowGameplayBanner);
    r.Operation("HideGameplayBanner", &AdManager::HideGameplayBanner);
    r.Operation("ShowBigBanner", &AdManager::ShowBigBanner);
    r.Operation("HideBigBanner", &AdManager::HideBigBanner);
    r.Operation("ShowExitBanner", &AdManager::ShowExitBanner);
    r.Operation("HideExitBanner", &AdManager::HideExitBanner);
    r.Operation("ShowIntertitial", &AdManager::ShowIntertitial);
    r.Operation("ShowRewardedAD", &AdManager::ShowRewardedAD);
    r.Operation("CheckForAds", &AdManager::CheckForAds);
}

// Written by hand because the banner and ad members are unique_ptrs and cannot be copied. Only the
// two placement names carry over; the ads, flags and identifiers start at their defaults until
// OnCreate fills them. A new configurable field must be added here too, or copies lose it.
AdManager::AdManager(const AdManager& other)
    : Component(other),
      secondaryIntertitialID(other.secondaryIntertitialID),
      secondaryRewardedID(other.secondaryRewardedID) {}

// ---- Creation ----------------------------------------------------------------------------------

void AdManager::OnCreate() {
    // The identifiers must be read first, since the create calls below hand them to the networks.
    const AdIdentifiers& identifiers = Networks().Identifiers();
    bannerID = identifiers.bannerID;
    intersititalID = identifiers.intersititalID;
    rewardedIntersititalID = identifiers.rewardedIntersititalID;
    rewardedID = identifiers.rewardedID;
    gameID = identifiers.gameID;

    isSecondaryRewardedAdLoaded = false;
    isSecondaryIntertitialAdLoaded = false;
    // The first service wins: a later one neither replaces it nor is kept across scene loads by
    // this block.
    if (!instance) {
        instance = this;
        gameObject().GetWorld().DontDestroyOnLoad(gameObject());
    }
    // The completion callback is empty because nothing here waits for it; the primary ads are
    // requested straight away.
    Networks().Primary().Initialize([] {});
    CreateBanner();
    CreateIntersitital();
    CreateRewardedAD();
    // No secondary load is made here. The listener's OnInitializationComplete starts both.
    Networks().Secondary().Initialize(gameID, false, Listener());
}

void AdManager::OnUpdate() {
    // The exchange clears the flag before the load starts. If the network reports a failure from
    // inside that call, the flag is set again and survives to the next frame; clearing it
    // afterwards would lose the retry.
    if (std::exchange(retrySecondaryIntertitial, false)) {
        LoadSecondaryIntertitialAD();
    }
    if (std::exchange(retrySecondaryRewarded, false)) {
        LoadSecondaryRewardedAds();
    }
}

// The five views share one ad unit and differ only in size and corner, so all of them are
// requested with bannerID.
void AdManager::CreateBanner() {
    AdPrimaryKit& primary = Networks().Primary();
    banner1 = primary.CreateBannerView(bannerID, AdSize::Banner(), AdPosition::TopLeft);
    banner2 = primary.CreateBannerView(bannerID, AdSize::Banner(), AdPosition::TopRight);
    gameplayBanner = primary.CreateBannerView(bannerID, AdSize::Banner(), AdPosition::Top);
    bigBanner = primary.CreateBannerView(bannerID, AdSize::MediumRectangle(), AdPosition::BottomLeft);
    exitBanner = primary.CreateBannerView(bannerID, AdSize::MediumRectangle(), AdPosition::BottomRight);
    for (AdBannerView* banner :
         {banner1.get(), banner2.get(), gameplayBanner.get(), bigBanner.get(), exitBanner.get()}) {
        request = AdRequest();
        banner->LoadAd(request);
    }
    // Each view is hidden right after its load is requested, so a banner appears only through its
    // Show method.
    HideBanners();
    HideGameplayBanner();
    HideBigBanner();
    HideExitBanner();
}

void AdManager::CreateIntersitital() {
    interstitial = Networks().Primary().CreateInterstitial(intersititalID);
    // The handler goes on before the first load. Each close then requests the next interstitial on
    // the same object.
    interstitial->AddClosedHandler(Bound(&AdManager::Interstitial_OnAdClosed));
    LoadIntersitial();
}

// Prepares two kinds of rewarded ad. The plain one is a lasting object that is reloaded, while the
// rewarded interstitial arrives as a new object through AdLoadCallback.
void AdManager::CreateRewardedAD() {
    rewardedAd = Networks().Primary().CreateRewarded(rewardedID);
    rewardedAd->AddClosedHandler(Bound(&AdManager::RewardedAd_OnAdClosed));
    rewardedAd->AddUserEarnedRewardHandler(Bound(&AdManager::RewardedAd_OnUserEarnedReward));
    LoadRewardedAD();
    LoadRewardedIntertitialAD();
}

// ---- Loads -------------------------------------------------------------------------------------

void AdManager::LoadIntersitial() {
    request = AdRequest();
    interstitial->LoadAd(request);
}

void AdManager::LoadRewardedAD() {
    request = AdRequest();
    rewardedAd->LoadAd(request);
}

void AdManager::LoadRewardedIntertitialAD() {
    request = AdRequest();
    Networks().Primary().LoadRewardedInterstitial(rewardedIntersititalID, request,
                                                  Bound(&AdManager::AdLoadCallback));
}

void AdManager::LoadSecondaryIntertitialAD() {
    Networks().Secondary().Load(secondaryIntertitialID, Listener());
}

void AdManager::LoadSecondaryRewardedAds() {
    Networks().Secondary().Load(secondaryRewardedID, Listener());
}

// On an error the held pointer stays as it was, and nothing is retried here. CheckForAds asks
// again when no ad is held.
void AdManager::AdLoadCallback(std::shared_ptr<AdRewardedInterstitial> ad, std::optional<AdError> error) {
    if (!error) {
        rewardedInterstitialAd = std::move(ad);
    }
}

// ---- Banners -----------------------------------------------------------------------------------

namespace {
// A null view is skipped, so the banner methods can be called before CreateBanner has run.
void Show(const std::unique_ptr<AdBannerView>& banner) {
    if (banner) {
        banner->Show();
    }
}
void Hide(const std::unique_ptr<AdBannerView>& banner) {
    if (banner) {
        banner->Hide();
    }
}
}  // namespace

void AdManager::ShowBanners() {
    Show(banner1);
    Show(banner2);
}

void AdManager::HideBanners() {
    Hide(banner1);
    Hide(banner2);
}

void AdManager::ShowGameplayBanner() {
    Show(gameplayBanner);
}

void AdManager::HideGameplayBanner() {
    Hide(gameplayBanner);
}

void AdManager::ShowBigBanner() {
    Show(bigBanner);
}

void AdManager::HideBigBanner() {
    Hide(bigBanner);
}

void AdManager::ShowExitBanner() {
    Show(exitBanner);
}

void AdManager::HideExitBanner() {
    Hide(exitBanner);
}

// ---- Full-screen ads ---------------------------------------------------------------------------

void AdManager::ShowIntertitial() {
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
    } else if (isSecondaryIntertitialAdLoaded) {
        Networks().Secondary().Show(secondaryIntertitialID, Listener());
    }
}

// Shows at most one ad. All three routes lead to GiveReward: the first through the callback passed
// here, the second through the handler added in CreateRewardedAD, the third through
// OnSecondaryAdShowComplete.
void AdManager::ShowRewardedAD() {
    if (rewardedInterstitialAd) {
        rewardedInterstitialAd->Show(Bound(&AdManager::UserEarnedRewardCallback));
    } else if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
    } else if (isSecondaryRewardedAdLoaded) {
        Networks().Secondary().Show(secondaryRewardedID, Listener());
    }
}

// Repeats the three tests of ShowRewardedAD without showing anything. Change both together, or a
// caller may offer a reward that cannot be shown.
bool AdManager::IsRewardReady() const {
    if (rewardedInterstitialAd) {
        return true;
    }
    if (rewardedAd && rewardedAd->IsLoaded()) {
        return true;
    }
    return isSecondaryRewardedAdLoaded;
}

// Covers the primary network only; failed secondary loads have their own retry in OnUpdate. An ad
// that is ready is left alone.
void AdManager::CheckForAds() {
    if (interstitial && !interstitial->IsLoaded()) {
        LoadIntersitial();
    }
    if (rewardedAd && !rewardedAd->IsLoaded()) {
        LoadRewardedAD();
    }
    if (!rewardedInterstitialAd) {
        LoadRewardedIntertitialAD();
    }
}

// ---- Secondary network listener ----------------------------------------------------------------

void AdManager::OnInitializationComplete() {
    LoadSecondaryIntertitialAD();
    LoadSecondaryRewardedAds();
}

void AdManager::OnInitializationFailed(SecondaryInitializationError /*error*/,
                                       const std::string& /*message*/) {
    // The secondary network stays without ads until the next start; the primary one still serves.
}

// The placement name decides which flag is set: with the default names, "Rewarded_Android" marks
// the rewarded ad as loaded. A name that matches neither is ignored.
void AdManager::OnSecondaryAdLoaded(const std::string& placement) {
    if (placement == secondaryIntertitialID) {
        isSecondaryIntertitialAdLoaded = true;
    } else if (placement == secondaryRewardedID) {
        isSecondaryRewardedAdLoaded = true;
    }
}

void AdManager::OnSecondaryAdFailedToLoad(const std::string& placement, SecondaryLoadError /*error*/,
                                          const std::string& /*message*/) {
    if (placement == secondaryIntertitialID) {
        retrySecondaryIntertitial = true;
    } else if (placement == secondaryRewardedID) {
        retrySecondaryRewarded = true;
    }
}

void AdManager::OnSecondaryAdShowStart(const std::string& /*placement*/) {}

void AdManager::OnSecondaryAdShowClick(const std::string& /*placement*/) {}

void AdManager::OnSecondaryAdShowFailure(const std::string& placement, SecondaryShowError error,
                                         const std::string& message) {
    Log::Error("Error showing Ad Unit " + placement + ": " + std::string(AdEnumName(error)) + " - " +
               message);
}

void AdManager::OnSecondaryAdShowComplete(const std::string& placement, SecondaryShowCompletionState state) {
    const bool completed = state == SecondaryShowCompletionState::Completed;
    // Only a completed show earns the reward.
    if (placement == secondaryRewardedID && completed) {
        GiveReward();
        // Cleared before the new load, because a load that reports success at once would set the
        // flag and a later clear would wipe it out.
        isSecondaryRewardedAdLoaded = false;
        LoadSecondaryRewardedAds();
    } else if (placement == secondaryIntertitialID && completed) {
        isSecondaryIntertitialAdLoaded = false;
        LoadSecondaryIntertitialAD();
    }
}

// ---- Primary network events and rewards --------------------------------------------------------

void AdManager::Interstitial_OnAdClosed() {
    LoadIntersitial();
}

void AdManager::RewardedAd_OnAdClosed() {
    // Reloading on close rather than on reward also replaces an ad the player closed without
    // earning anything.
    LoadRewardedAD();
}

// The network's own reward value is ignored; CommonInfo::rewardType decides what is granted.
void AdManager::RewardedAd_OnUserEarnedReward(const AdReward& /*reward*/) {
    GiveReward();
}

void AdManager::UserEarnedRewardCallback(const AdReward& /*reward*/) {
    GiveReward();
    // The used ad is dropped before the next is requested, so an ad delivered during the request
    // is not thrown away.
    rewardedInterstitialAd.reset();
    LoadRewardedIntertitialAD();
}

void AdManager::GiveReward() {
    // None and any value without a receiver grant nothing; the purpose is consumed either way, so a
    // reward whose controller has gone with its scene is never granted later.
    if (!RewardReceivers::Grant(CommonInfo::rewardType) && CommonInfo::rewardType != RewardType::None) {
        // The enum value indexes the name table. With Revive pending and its receiver gone, Grant
        // returns false, this line is logged and the purpose becomes None.
        Log::Info("AdManager: the {} reward is dropped: its receiver is not in the loaded scenes",
                  EnumNames<RewardType>::names[static_cast<std::size_t>(CommonInfo::rewardType)]);
    }
    CommonInfo::rewardType = RewardType::None;
}

// ---- Helpers -----------------------------------------------------------------------------------

AdNetworkKit& AdManager::Networks() const {
    return gameObject().GetWorld().GetSystem<AdNetworkKit>();
}

// Builds the full set of callbacks anew for each initialise, load or show. Each goes through
// Bound, so a report that arrives after the service is destroyed does nothing.
SecondaryAdListener AdManager::Listener() {
    SecondaryAdListener listener;
    listener.onInitializationComplete = Bound(&AdManager::OnInitializationComplete);
    listener.onInitializationFailed = Bound(&AdManager::OnInitializationFailed);
    listener.onLoaded = Bound(&AdManager::OnSecondaryAdLoaded);
    listener.onFailedToLoad = Bound(&AdManager::OnSecondaryAdFailedToLoad);
    listener.onShowStart = Bound(&AdManager::OnSecondaryAdShowStart);
    listener.onShowClick = Bound(&AdManager::OnSecondaryAdShowClick);
    listener.onShowFailure = Bound(&AdManager::OnSecondaryAdShowFailure);
    listener.onShowComplete = Bound(&AdManager::OnSecondaryAdShowComplete);
    return listener;
}

}  // namespace horde
