#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace horde {

class Reflector;

/// A burst of particles that plays each time its object is activated and switches its own object
/// off (deactivates it, never destroys it) once every particle has finished, checking every
/// `checkInterval` seconds of scaled time. Re-activating the object plays it again, so a pool can
/// reuse it.
///
/// The particles leave the object's position in the frame after activation (so a caller may
/// activate it and then move it), within a cone of `spread` degrees around the object's up axis, and
/// live `lifetime` seconds, falling under `gravity` and fading out. The window draws them from
/// Particles(). `positionOffset` is for whoever places the effect: add it to the spot it is shown at.
class ParticleEffect final : public Component {
public:
    static constexpr float checkInterval = 0.5f;

    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    static void Reflect(Reflector& r);

    ParticleEffect() = default;
    ParticleEffect(const ParticleEffect& other);
    ParticleEffect& operator=(const ParticleEffect&) = delete;

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    /// Particles still to come or still alive.
    bool IsPlaying() const { return emitted < count || !particles.empty(); }
    const std::vector<Particle>& Particles() const { return particles; }
    /// The effect's own generator, for comparing runs.
    const std::minstd_rand& RandomStream() const { return random; }
    /// The colour a particle is drawn in: `color`, fading out over its life.
    Color ColorOf(const Particle& particle) const;

    int count = 24;               ///< particles per play
    float duration = 0.0f;        ///< seconds over which they are emitted; 0 for all at once
    float lifetime = 1.0f;        ///< seconds a particle lives, on average
    float lifetimeSpread = 0.3f;  ///< share by which a particle's life varies either way
    float speed = 3.0f;           ///< metres per second at emission
    float spread = 60.0f;         ///< degrees, the whole cone around the object's up axis
    float size = 0.08f;           ///< metres across, for drawing
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    Color color{0.55f, 0.0f, 0.0f, 1.0f};
    glm::vec3 positionOffset{0.0f};

private:
    Sequence SwitchOffWhenFinished();
    void Emit(int howMany);
    float RandomFloat(float low, float high);

    std::vector<Particle> particles;
    int emitted = 0;
    float elapsed = 0.0f;
    std::minstd_rand random;
};

}  // namespace horde
