/*
 * Turns the game's primary-kit calls into calls on the simulated primary network and wraps the ads
 * it returns in adapters. Initialize and LoadRewardedInterstitial wrap their callbacks for the
 * main thread here, while the interstitial and rewarded adapters are given the queue and wrap
 * handlers as they are added. Banners have no callbacks and get no queue.
 */
#include "platform/ads/AdSimulatedPrimaryKit.h"

#include "platform/ads/AdSimulatedBannerView.h"
#include "platform/ads/AdSimulatedInterstitial.h"
#include "platform/ads/AdSimulatedRewarded.h"
#include "platform/ads/AdSimulatedRewardedInterstitial.h"
#include "platform/ads/AdSimulation.h"

namespace horde {

void AdSimulatedPrimaryKit::Initialize(std::function<void()> onComplete) {
    ads.Primary().Initialize(ads.MainThread().Wrap(std::move(onComplete)));
}

std::unique_ptr<AdBannerView> AdSimulatedPrimaryKit::CreateBannerView(const std::string& adUnitId,
                                                                      AdSize size, AdPosition position) {
    return std::make_unique<AdSimulatedBannerView>(ads.Primary().CreateBannerView(adUnitId, size, position));
}

std::unique_ptr<AdInterstitial> AdSimulatedPrimaryKit::CreateInterstitial(const std::string& adUnitId) {
    return std::make_unique<AdSimulatedInterstitial>(ads.Primary().CreateInterstitialAd(adUnitId),
                                                     ads.MainThread());
}

std::unique_ptr<AdRewarded> AdSimulatedPrimaryKit::CreateRewarded(const std::string& adUnitId) {
    return std::make_unique<AdSimulatedRewarded>(ads.Primary().CreateRewardedAd(adUnitId), ads.MainThread());
}

void AdSimulatedPrimaryKit::LoadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                                     RewardedInterstitialLoaded onLoaded) {
    // The callback below keeps a reference to the queue and runs only after the load delay, so the
    // queue must outlive the load.
    MainThreadQueue& queue = ads.MainThread();
    // The game's ad object is made on the main thread, with the report.
    std::function<void(std::shared_ptr<PrimaryRewardedInterstitialAd>, std::optional<AdError>)> adapt =
        [&queue, onLoaded = std::move(onLoaded)](std::shared_ptr<PrimaryRewardedInterstitialAd> ad,
                                                 std::optional<AdError> error) {
            std::shared_ptr<AdRewardedInterstitial> adapted;
            // A failed load brings a null ad, which is passed on as null with its error, not as an
            // adapter around nothing.
            if (ad) {
                adapted = std::make_shared<AdSimulatedRewardedInterstitial>(std::move(ad), queue);
            }
            onLoaded(std::move(adapted), std::move(error));
        };
    // Wrap deduces its argument types from a std::function, which is why adapt is declared as one;
    // a bare lambda would not compile here.
    ads.Primary().LoadRewardedInterstitialAd(adUnitId, request, queue.Wrap(std::move(adapt)));
}

}  // namespace horde
