/*
 * Passes load, query and show calls straight to the primary interstitial, and wraps only the
 * closed handler, which then runs when the queue is drained and not inside the network's report.
 */
#pragma once

#include <memory>

#include "platform/ads/MainThreadQueue.h"
#include "platform/ads/PrimaryInterstitialAd.h"
#include "services/ads/AdInterstitial.h"

namespace horde {

/// AdInterstitial over a simulated primary interstitial; its events are posted to the main thread.
class AdSimulatedInterstitial final : public AdInterstitial {
public:
    AdSimulatedInterstitial(std::shared_ptr<PrimaryInterstitialAd> interstitial, MainThreadQueue& mainThread)
        : ad(std::move(interstitial)), queue(mainThread) {}

    void AddClosedHandler(std::function<void()> handler) override {
        ad->AddClosedHandler(queue.Wrap(std::move(handler)));
    }
    void LoadAd(const AdRequest& request) override { ad->LoadAd(request); }
    bool IsLoaded() const override { return ad->IsLoaded(); }
    void Show() override { ad->Show(); }

private:
    std::shared_ptr<PrimaryInterstitialAd> ad;
    // Not owned. Wrapped handlers also point to the queue, so it must outlive this object and any
    // report still due.
    MainThreadQueue& queue;
};

}  // namespace horde
