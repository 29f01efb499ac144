#pragma once

namespace horde {

class AdNetworkKit;

/// Binds the game's ad networks to the simulation: `AdNetworkKit::Bind(&AdSimulatedNetworks::Install)`.
class AdSimulatedNetworks {
public:
    /// Fills `kit` with the simulated networks of the current world's AdSimulation and reads the
    /// publisher's identifiers from its settings.
    static void Install(AdNetworkKit& kit);
};

}  // namespace horde
