#pragma once

namespace horde {

/// Registers the scene-flow component types (Splash, LoadingPanelScript); safe to call repeatedly.
class StateTypes {
public:
    static void Register();
};

}  // namespace horde
