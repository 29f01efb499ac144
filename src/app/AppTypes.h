#pragma once

namespace horde {

/// Registers every component type the executable knows (engine, platform kits, game) before any file
/// loads, so that validate, dump and play see the same types, and installs the game's kit hooks.
class AppTypes {
public:
    static void Register();
};

}  // namespace horde
