/*
 * Requests a load from the network and records its outcome, on which the banner's visibility
 * depends.
 */
#include "platform/ads/PrimaryBannerView.h"

#include "platform/ads/PrimaryAdNetwork.h"

namespace horde {

PrimaryBannerView::PrimaryBannerView(PrimaryAdNetwork& owner, std::string unitId, AdSize bannerSize,
                                     AdPosition bannerPosition)
    : network(owner), adUnitId(std::move(unitId)), size(bannerSize), position(bannerPosition) {}

void PrimaryBannerView::LoadAd(const AdRequest& /*request*/) {
    // The weak reference lets the banner be released during the delay; the outcome is then
    // ignored.
    network.Load(adUnitId, [self = weak_from_this()](std::optional<AdError> error) {
        if (auto banner = self.lock()) {
            // A failed reload clears the flag, so a banner that was visible leaves the screen.
            banner->loaded = !error;
        }
    });
}

}  // namespace horde
