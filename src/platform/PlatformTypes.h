#pragma once

namespace horde {

/// Registers the component types of every platform kit (player, enemy, off-screen markers, particle
/// effects, framework button), and the engine's before them, with the type registry; safe to call repeatedly.
class PlatformTypes {
public:
    static void Register();
};

}  // namespace horde
