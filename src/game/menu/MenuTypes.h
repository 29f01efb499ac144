#pragma once

namespace horde {

/// Registers the menu's component types; safe to call repeatedly.
class MenuTypes {
public:
    static void Register();
};

}  // namespace horde
