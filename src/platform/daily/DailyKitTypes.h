#pragma once

namespace horde {

/// Registers the daily-reward kit's component types.
class DailyKitTypes {
public:
    static void Register();
};

}  // namespace horde
