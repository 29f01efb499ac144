#pragma once

#include "engine/core/Component.h"

namespace horde {

class Reflector;

/// The ears of the world, usually on the camera: positional sounds are heard from the first active
/// listener. The global listener volume applies to every sound of the current world.
class AudioListener final : public Component {
public:
    static void Reflect(Reflector& r);

    /// The global listener volume of the current world, 0 to 1 (1 until set).
    static float GetVolume();
    /// Clamped to 0..1.
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace horde
