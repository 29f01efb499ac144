#pragma once

#include <string>

#include "game/state/StoredEnums.h"

namespace horde {
class World;
}

namespace horde::bench {

/// The shipped content's Gameplay scene, started as `horde play --headless` starts a first match.
class ShippedGameplay {
public:
    /// The game's state for a first match of `mode`: level 0, one boss, no extra zombies, seed 7.
    static void PrepareMatch(BattleType mode);
    /// Mounts the content directory in `world` and loads the splash (which brings the ad service the
    /// match relies on), then Gameplay; false, with the reason in `error`, when either cannot be done.
    static bool Load(World& world, std::string& error);
};

}  // namespace horde::bench
