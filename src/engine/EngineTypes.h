#pragma once

namespace horde {

/// Registers the engine's own component types (transform, physics, UI, audio, animation, rendering)
/// with the type registry. Whoever owns a world calls it (or a layer's list that includes it) before
/// any scene or template is loaded; safe to call repeatedly.
class EngineTypes {
public:
    static void Register();
};

}  // namespace horde
