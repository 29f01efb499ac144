/*
 * Forwards banner calls unchanged to a shared primary banner; no callbacks pass through it, so it
 * needs no main-thread queue.
 */
#pragma once

#include <memory>

#include "platform/ads/PrimaryBannerView.h"
#include "services/ads/AdBannerView.h"

namespace horde {

/// AdBannerView over a simulated primary banner.
class AdSimulatedBannerView final : public AdBannerView {
public:
    explicit AdSimulatedBannerView(std::shared_ptr<PrimaryBannerView> banner) : view(std::move(banner)) {}

    void LoadAd(const AdRequest& request) override { view->LoadAd(request); }
    void Show() override { view->Show(); }
    void Hide() override { view->Hide(); }

private:
    // The network keeps only a weak reference to the banner, so this one keeps it alive.
    std::shared_ptr<PrimaryBannerView> view;
};

}  // namespace horde
