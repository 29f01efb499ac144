#pragma once

namespace horde {

/// Registers the interface framework kit's component types with the type registry; safe to call
/// repeatedly.
class UiKitTypes {
public:
    static void Register();
};

}  // namespace horde
