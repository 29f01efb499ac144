/*
 * Passes one interstitial's loads and shows to the shared network, with the loaded flag as the
 * link between them. The network's callbacks hold weak references, so a report that comes after
 * the ad is destroyed changes nothing.
 */
#include "platform/ads/PrimaryInterstitialAd.h"

#include "platform/ads/AdReportScheduler.h"
#include "platform/ads/PrimaryAdNetwork.h"

namespace horde {

PrimaryInterstitialAd::PrimaryInterstitialAd(PrimaryAdNetwork& owner, std::string unitId)
    : network(owner), adUnitId(std::move(unitId)) {}

void PrimaryInterstitialAd::LoadAd(const AdRequest& /*request*/) {
    network.Load(adUnitId, [self = weak_from_this()](std::optional<AdError> error) {
        if (auto ad = self.lock()) {
            ad->loaded = !error;
        }
    });
}

void PrimaryInterstitialAd::Show() {
    if (!loaded) {
        return;
    }
    const bool shown = network.Present(AdFormat::Interstitial, [self = weak_from_this()](AdShowOutcome) {
        if (auto ad = self.lock()) {
            // The handlers are copied into the report, so it can run without the ad.
            ad->network.Scheduler().ReportSoon([handlers = ad->closedHandlers] {
                for (const auto& handler : handlers) {
                    handler();
                }
            });
        }
    });
    // A refused show leaves the ad loaded for another try.
    if (shown) {
        loaded = false;
    }
}

}  // namespace horde
