#pragma once

namespace horde {

/// Registers the menu's level selection and weapon shop component types with the type registry.
class ShopTypes {
public:
    static void Register();
};

}  // namespace horde
