#pragma once

namespace horde {

/// Registers the zone's component types with the type registry; safe to call repeatedly.
class ZoneTypes {
public:
    static void Register();
};

}  // namespace horde
