#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/ads/AdFill.h"
#include "platform/ads/AdSimulationValues.h"
#include "services/ads/SecondaryAdListener.h"

namespace horde {

struct AdNetworkSettings;
class AdReportScheduler;
class AdScreen;

/// The simulated secondary ad network: a game identifier and named placements, each loaded and shown
/// by name. Its calls never report before they return; every report comes from a later tick of the
/// scheduler, on the thread the settings name. A placement's ad is used up only by a show watched to
/// its end; a skipped or failed show leaves it loaded.
class SecondaryAdNetwork {
public:
    SecondaryAdNetwork(const AdNetworkSettings& settings, AdReportScheduler& scheduler, AdScreen& screen);
    SecondaryAdNetwork(const SecondaryAdNetwork&) = delete;
    SecondaryAdNetwork& operator=(const SecondaryAdNetwork&) = delete;

    /// Reports complete or failed after the load delay. Test mode changes nothing in the simulation.
    void Initialize(const std::string& gameId, bool testMode, SecondaryAdListener listener);
    void Load(const std::string& placement, SecondaryAdListener listener);
    /// Reports show start and later show complete, or a show failure.
    void Show(const std::string& placement, SecondaryAdListener listener);

    bool IsInitialized() const { return initialized; }
    bool IsLoaded(const std::string& placement) const;

private:
    struct LoadOutcome {
        SecondaryLoadError error;
        std::string message;
    };
    struct ShowRefusal {
        SecondaryShowError error;
        std::string message;
    };

    bool IsConfigured(const std::string& placement) const;
    std::optional<LoadOutcome> DecideLoad(const std::string& placement);
    std::optional<ShowRefusal> CheckShow(const std::string& placement) const;
    void ReportShowEnd(const std::string& placement, AdShowOutcome outcome,
                       const SecondaryAdListener& listener);

    const AdNetworkSettings& settings;
    AdFill fill{AdFill::secondaryStream};
    AdReportScheduler& scheduler;
    AdScreen& screen;
    bool initialized = false;
    std::map<std::string, bool, std::less<>> loaded;  ///< by placement
};

}  // namespace horde
