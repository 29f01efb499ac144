#pragma once

namespace horde {

/// Registers the off-screen marker kit's component types with the type registry; safe to call
/// repeatedly.
class OffScreenKitTypes {
public:
    static void Register();
};

}  // namespace horde
