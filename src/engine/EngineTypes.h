#pragma once

namespace horde {

/// Registers the engine's own component types with the type registry; safe to call repeatedly.
class EngineTypes {
public:
    static void Register();
};

}  // namespace horde
