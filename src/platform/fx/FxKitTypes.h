#pragma once

namespace horde {

/// Registers the particle effects kit's component types with the type registry; safe to call
/// repeatedly.
class FxKitTypes {
public:
    static void Register();
};

}  // namespace horde
