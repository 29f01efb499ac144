#pragma once

namespace horde {

/// Readies the executable before any file loads, so that validate, dump and play see the same types:
/// registers every component type (engine, every platform kit, game), installs the game's kit hooks
/// and binds the game's ad networks to the simulation.
class AppTypes {
public:
    static void Register();
};

}  // namespace horde
