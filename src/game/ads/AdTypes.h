#pragma once

namespace horde {

/// Registers the ad service's component type (AdManager) with the type registry; safe to call
/// repeatedly.
class AdTypes {
public:
    static void Register();
};

}  // namespace horde
