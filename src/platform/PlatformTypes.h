#pragma once

namespace horde {

/// Registers the player kit's component types with the type registry; safe to call repeatedly.
class PlayerKitTypes {
public:
    static void Register();
};

}  // namespace horde
