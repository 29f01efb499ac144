#pragma once

#include "services/ads/AdSecondaryKit.h"

namespace horde {

class AdSimulation;

/// AdSecondaryKit over the simulated secondary network; every listener call is posted to the main
/// thread.
class AdSimulatedSecondaryKit final : public AdSecondaryKit {
public:
    explicit AdSimulatedSecondaryKit(AdSimulation& simulation) : ads(simulation) {}

    void Initialize(const std::string& gameId, bool testMode, const SecondaryAdListener& listener) override;
    void Load(const std::string& placement, const SecondaryAdListener& listener) override;
    void Show(const std::string& placement, const SecondaryAdListener& listener) override;

private:
    SecondaryAdListener OnMainThread(const SecondaryAdListener& listener) const;

    AdSimulation& ads;
};

}  // namespace horde
