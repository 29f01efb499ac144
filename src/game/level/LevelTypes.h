#pragma once

namespace horde {

/// Registers the level scripting component types (triggers, pickups, injector, rocket, motion props);
/// safe to call repeatedly.
class LevelTypes {
public:
    static void Register();
};

}  // namespace horde
