/*
 * Carries out loads and shows for the primary network. Load settles a request's outcome at once
 * through DecideLoad and hands it over after the load delay; the game's own callbacks are then
 * passed to the scheduler's Report. Present describes an ad from the settings and leaves its
 * playing and ending to the shared screen.
 */
#include "platform/ads/PrimaryAdNetwork.h"

#include <algorithm>

#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdReportScheduler.h"
#include "platform/ads/PrimaryBannerView.h"
#include "platform/ads/PrimaryInterstitialAd.h"
#include "platform/ads/PrimaryRewardedAd.h"
#include "platform/ads/PrimaryRewardedInterstitialAd.h"

namespace horde {

PrimaryAdNetwork::PrimaryAdNetwork(const AdNetworkSettings& networkSettings,
                                   AdReportScheduler& reportScheduler, AdScreen& adScreen)
    : settings(networkSettings), scheduler(reportScheduler), screen(adScreen) {}

void PrimaryAdNetwork::Initialize(std::function<void()> onComplete) {
    // The failure flag is not consulted here; it shows only when DecideLoad turns down a load.
    scheduler.After(settings.primary.loadDelay, [this, onComplete = std::move(onComplete)] {
        if (onComplete) {
            scheduler.Report(onComplete);
        }
    });
}

std::shared_ptr<PrimaryBannerView> PrimaryAdNetwork::CreateBannerView(std::string adUnitId, AdSize size,
                                                                      AdPosition position) {
    auto banner = std::make_shared<PrimaryBannerView>(*this, std::move(adUnitId), size, position);
    // Entries of released banners are dropped at each creation, so the list does not keep growing;
    // the rest stay in creation order.
    std::erase_if(banners, [](const auto& weak) { return weak.expired(); });
    banners.push_back(banner);
    return banner;
}

std::shared_ptr<PrimaryInterstitialAd> PrimaryAdNetwork::CreateInterstitialAd(std::string adUnitId) {
    return std::make_shared<PrimaryInterstitialAd>(*this, std::move(adUnitId));
}

std::shared_ptr<PrimaryRewardedAd> PrimaryAdNetwork::CreateRewardedAd(std::string adUnitId) {
    return std::make_shared<PrimaryRewardedAd>(*this, std::move(adUnitId));
}

void PrimaryAdNetwork::LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& /*request*/,
                                                  RewardedInterstitialLoaded onLoaded) {
    Load(adUnitId, [this, onLoaded = std::move(onLoaded)](std::optional<AdError> error) {
        // The ad object is made only after a filled load, so a failure reports a null ad together
        // with its error.
        auto ad = error ? nullptr : std::make_shared<PrimaryRewardedInterstitialAd>(*this);
        if (onLoaded) {
            // The report holds its own copies of the callback, ad and error, since it may run
            // after this task has ended.
            scheduler.Report([onLoaded, ad, error] { onLoaded(ad, error); });
        }
    });
}

std::vector<std::shared_ptr<const PrimaryBannerView>> PrimaryAdNetwork::Banners() const {
    std::vector<std::shared_ptr<const PrimaryBannerView>> live;
    for (const auto& weak : banners) {
        // Locking tests that the banner is alive and takes shared ownership in one step, so it
        // cannot vanish while the caller holds the result.
        if (auto banner = weak.lock()) {
            live.push_back(std::move(banner));
        }
    }
    return live;
}

void PrimaryAdNetwork::Load(const std::string& adUnitId, std::function<void(std::optional<AdError>)> apply) {
    // The outcome is decided when the load is requested, not when the delay ends. Fill draws
    // therefore follow the order of requests, and a settings change during the delay does not
    // alter a load under way.
    scheduler.After(settings.primary.loadDelay,
                    [outcome = DecideLoad(adUnitId), apply = std::move(apply)] { apply(outcome); });
}

bool PrimaryAdNetwork::Present(AdFormat format, AdScreen::Finish onFinish) {
    FullScreenAd ad;
    ad.network = AdNetworkKind::Primary;
    ad.format = format;
    // Length and skip offset are copied into the ad, so new settings apply from the next ad on.
    ad.length = settings.adLength;
    ad.skipOffset = settings.skipOffset;
    return screen.Present(std::move(ad), std::move(onFinish));
}

// The first check that applies wins: an empty identifier gives InvalidRequest even when loadError
// is set. The fill draw comes last, so a request that fails earlier makes no draw.
std::optional<AdError> PrimaryAdNetwork::DecideLoad(const std::string& adUnitId) {
    const PrimaryNetworkBehaviour& behaviour = settings.primary;
    if (adUnitId.empty()) {
        return AdError{AdErrorCode::InvalidRequest, "the ad-unit identifier is empty"};
    }
    if (behaviour.initialisationFails) {
        return AdError{AdErrorCode::InternalError, "the network did not initialise"};
    }
    if (behaviour.loadError) {
        return AdError{*behaviour.loadError, "the load failed (simulated)"};
    }
    if (!fill.Draw(behaviour.fillRate)) {
        return AdError{AdErrorCode::NoFill, "no ad to show"};
    }
    return std::nullopt;
}

}  // namespace horde
