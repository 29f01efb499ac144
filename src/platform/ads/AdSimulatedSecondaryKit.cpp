/*
 * Forwards each call to the simulated secondary network, replacing the caller's listener with a
 * copy whose callbacks post to the main-thread queue.
 */
#include "platform/ads/AdSimulatedSecondaryKit.h"

#include "platform/ads/AdSimulation.h"

namespace horde {

void AdSimulatedSecondaryKit::Initialize(const std::string& gameId, bool testMode,
                                         const SecondaryAdListener& listener) {
    ads.Secondary().Initialize(gameId, testMode, OnMainThread(listener));
}

void AdSimulatedSecondaryKit::Load(const std::string& placement, const SecondaryAdListener& listener) {
    ads.Secondary().Load(placement, OnMainThread(listener));
}

void AdSimulatedSecondaryKit::Show(const std::string& placement, const SecondaryAdListener& listener) {
    ads.Secondary().Show(placement, OnMainThread(listener));
}

// Builds the copy field by field. Wrap leaves an unset callback empty, so the network still sees
// it as unset. A callback added to SecondaryAdListener needs a line here too, or it is silently
// dropped. The copy holds the callbacks themselves, so the caller's listener need not outlive the
// call.
SecondaryAdListener AdSimulatedSecondaryKit::OnMainThread(const SecondaryAdListener& listener) const {
    MainThreadQueue& queue = ads.MainThread();
    SecondaryAdListener posted;
    posted.onInitializationComplete = queue.Wrap(listener.onInitializationComplete);
    posted.onInitializationFailed = queue.Wrap(listener.onInitializationFailed);
    posted.onLoaded = queue.Wrap(listener.onLoaded);
    posted.onFailedToLoad = queue.Wrap(listener.onFailedToLoad);
    posted.onShowStart = queue.Wrap(listener.onShowStart);
    posted.onShowClick = queue.Wrap(listener.onShowClick);
    posted.onShowFailure = queue.Wrap(listener.onShowFailure);
    posted.onShowComplete = queue.Wrap(listener.onShowComplete);
    return posted;
}

}  // namespace horde
