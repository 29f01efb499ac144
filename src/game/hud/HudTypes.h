#pragma once

namespace horde {

/// Registers the in-match interface's component types (UIManager, ZoneHud); safe to call repeatedly.
class HudTypes {
public:
    static void Register();
};

}  // namespace horde
