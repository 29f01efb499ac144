/*
 * Simulates an ad network whose placements move between loaded and not loaded in one map.
 * Initialize and Load wait for the load delay before they settle their result, while Show asks the
 * screen at once and reports through the scheduler. Loads and shows are refused until an
 * initialisation has succeeded. Each listener callback is checked before use, so a caller may
 * leave out those it does not need.
 */
#include "platform/ads/SecondaryAdNetwork.h"

#include <algorithm>

#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdReportScheduler.h"
#include "platform/ads/AdScreen.h"

namespace horde {

SecondaryAdNetwork::SecondaryAdNetwork(const AdNetworkSettings& networkSettings,
                                       AdReportScheduler& reportScheduler, AdScreen& adScreen)
    : settings(networkSettings), scheduler(reportScheduler), screen(adScreen) {}

void SecondaryAdNetwork::Initialize(const std::string& gameId, bool /*testMode*/,
                                    SecondaryAdListener listener) {
    // The delayed task holds a plain pointer to the network, which must still exist when the task
    // runs.
    scheduler.After(settings.secondary.loadDelay, [this, gameId, listener = std::move(listener)] {
        std::optional<std::pair<SecondaryInitializationError, std::string>> failure;
        if (settings.secondary.initialisationFails) {
            failure.emplace(SecondaryInitializationError::InternalError, "initialisation failed (simulated)");
        } else if (!AdIdentifiers::IsGameIdentifier(gameId)) {
            failure.emplace(SecondaryInitializationError::InvalidArgument,
                            "the game identifier must be seven decimal digits");
        }
        // A later failed attempt does not undo an earlier success: true || false stays true.
        initialized = initialized || !failure;
        if (failure && listener.onInitializationFailed) {
            scheduler.Report([callback = listener.onInitializationFailed, failure] {
                callback(failure->first, failure->second);
            });
        } else if (!failure && listener.onInitializationComplete) {
            scheduler.Report(listener.onInitializationComplete);
        }
    });
}

void SecondaryAdNetwork::Load(const std::string& placement, SecondaryAdListener listener) {
    // DecideLoad runs when Load is called, not when the delay ends. A load requested before
    // initialisation has finished therefore fails with InitializeFailed, even if initialisation
    // completes during the delay.
    scheduler.After(settings.secondary.loadDelay, [this, placement, outcome = DecideLoad(placement),
                                                   listener = std::move(listener)] {
        if (outcome) {
            if (listener.onFailedToLoad) {
                scheduler.Report([callback = listener.onFailedToLoad, placement, outcome] {
                    callback(placement, outcome->error, outcome->message);
                });
            }
            // The map is not touched on failure, so an ad loaded earlier for this placement stays
            // available.
            return;
        }
        // Set before onLoaded is handed to the scheduler, so that the callback does not run ahead
        // of the flag.
        loaded[placement] = true;
        if (listener.onLoaded) {
            scheduler.Report([callback = listener.onLoaded, placement] { callback(placement); });
        }
    });
}

// Refusals from CheckShow and from a busy screen meet in the single failure report at the end. The
// screen is asked only once the placement has passed its own checks.
void SecondaryAdNetwork::Show(const std::string& placement, SecondaryAdListener listener) {
    std::optional<ShowRefusal> refusal = CheckShow(placement);
    if (!refusal) {
        FullScreenAd ad;
        ad.network = AdNetworkKind::Secondary;
        ad.placement = placement;
        ad.length = settings.adLength;
        ad.skipOffset = settings.skipOffset;
        // Placement and listener are captured by value because the show ends long after the
        // references passed to this call may have gone.
        const auto onFinish = [this, placement, listener](AdShowOutcome outcome) {
            ReportShowEnd(placement, outcome, listener);
        };
        const auto onClick = [this, placement, callback = listener.onShowClick] {
            if (callback) {
                scheduler.ReportSoon([callback, placement] { callback(placement); });
            }
        };
        if (screen.Present(std::move(ad), onFinish, onClick)) {
            if (listener.onShowStart) {
                scheduler.ReportSoon([callback = listener.onShowStart, placement] { callback(placement); });
            }
            return;
        }
        // Filled in so that the failure report below can read refusal, which must hold a value
        // whenever that point is reached.
        refusal = ShowRefusal{SecondaryShowError::AlreadyShowing, "another ad is on the screen"};
    }
    if (listener.onShowFailure) {
        scheduler.ReportSoon([callback = listener.onShowFailure, placement, refusal] {
            callback(placement, refusal->error, refusal->message);
        });
    }
}

bool SecondaryAdNetwork::IsLoaded(const std::string& placement) const {
    auto it = loaded.find(placement);
    // An entry alone is not enough, since a completed show leaves it in the map with the value
    // false.
    return it != loaded.end() && it->second;
}

bool SecondaryAdNetwork::IsConfigured(const std::string& placement) const {
    const auto& placements = settings.secondary.placements;
    return std::find(placements.begin(), placements.end(), placement) != placements.end();
}

// Returns nothing when the load succeeds. The first failing check names the error, and the fill
// draw comes last, so loads that fail for another reason take no draw.
std::optional<SecondaryAdNetwork::LoadOutcome> SecondaryAdNetwork::DecideLoad(
    const std::string& placement) {
    const SecondaryNetworkBehaviour& behaviour = settings.secondary;
    if (!initialized) {
        return LoadOutcome{SecondaryLoadError::InitializeFailed, "the network is not initialised"};
    }
    if (!IsConfigured(placement)) {
        return LoadOutcome{SecondaryLoadError::InvalidArgument,
                           "placement \"" + placement + "\" does not exist"};
    }
    if (behaviour.loadError) {
        return LoadOutcome{*behaviour.loadError, "the load failed (simulated)"};
    }
    if (!fill.Draw(behaviour.fillRate)) {
        return LoadOutcome{SecondaryLoadError::NoFill, "no ad to show"};
    }
    return std::nullopt;
}

// The forced show error is looked at last, so it appears only for a loaded placement; one that is
// not loaded gives NotReady even when showError is set.
std::optional<SecondaryAdNetwork::ShowRefusal> SecondaryAdNetwork::CheckShow(
    const std::string& placement) const {
    if (!initialized) {
        return ShowRefusal{SecondaryShowError::NotInitialized, "the network is not initialised"};
    }
    if (!IsConfigured(placement)) {
        return ShowRefusal{SecondaryShowError::InvalidArgument,
                           "placement \"" + placement + "\" does not exist"};
    }
    if (!IsLoaded(placement)) {
        return ShowRefusal{SecondaryShowError::NotReady, "placement \"" + placement + "\" is not loaded"};
    }
    if (settings.secondary.showError) {
        return ShowRefusal{*settings.secondary.showError, "the show failed (simulated)"};
    }
    return std::nullopt;
}

void SecondaryAdNetwork::ReportShowEnd(const std::string& placement, AdShowOutcome outcome,
                                       const SecondaryAdListener& listener) {
    // Any outcome other than Completed is reported as Skipped and keeps the ad.
    const bool completed = outcome == AdShowOutcome::Completed;
    if (completed) {
        loaded[placement] = false;
    }
    if (listener.onShowComplete) {
        const auto state =
            completed ? SecondaryShowCompletionState::Completed : SecondaryShowCompletionState::Skipped;
        scheduler.ReportSoon(
            [callback = listener.onShowComplete, placement, state] { callback(placement, state); });
    }
}

}  // namespace horde
