#pragma once

namespace horde {

/// Registers every component type the executable knows (engine, kits, game) before any file loads,
/// so that validate and dump see the same types that play uses.
class AppTypes {
public:
    static void Register();
};

}  // namespace horde
