/*
 * Simulates one burst of particles per activation. OnEnable resets the play and starts a sequence
 * that polls for its end, while each OnUpdate ages and moves the living particles, removes expired
 * ones and emits those due by the elapsed time. Once `emitted` has reached `count` and the list is
 * empty, the sequence switches the object off.
 */
#include "platform/fx/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"
#include "platform/fx/EffectSeeds.h"

namespace horde {

void ParticleEffect::Reflect(Reflector& r) {
    r.Field("count", &ParticleEffect::count);
    r.Field("duration", &ParticleEffect::duration);
    r.Field("lifetime", &ParticleEffect::lifetime);
    r.Field("lifetimeSpread", &ParticleEffect::lifetimeSpread);
    r.Field("speed", &ParticleEffect::speed);
    r.Field("spread", &ParticleEffect::spread);
    r.Field("size", &ParticleEffect::size);
    r.Field("gravity", &ParticleEffect::gravity);
    r.Field("color", &ParticleEffect::color);
    r.Field("positionOffset", &ParticleEffect::positionOffset);
}

// Copies the settings only: particles, counters and generator start afresh, so a copy never begins
// in mid-play. A new setting has to be added here by hand.
ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : Component(other),
      count(other.count),
      duration(other.duration),
      lifetime(other.lifetime),
      lifetimeSpread(other.lifetimeSpread),
      speed(other.speed),
      spread(other.spread),
      size(other.size),
      gravity(other.gravity),
      color(other.color),
      positionOffset(other.positionOffset) {}

void ParticleEffect::OnCreate() {
    // OnEnable does not seed again, so a second play continues the random stream instead of
    // repeating the first.
    random.seed(gameObject().GetWorld().GetSystem<EffectSeeds>().Next());
    // The negated comparisons also catch NaN. Setting `count` to 0 keeps a negative one from
    // becoming a huge size in OnEnable's reserve.
    if (count < 0 || !(lifetime >= 0.0f) || !(duration >= 0.0f)) {
        Log::Error(
            "{}: ParticleEffect needs a count, lifetime and duration of 0 or more (count {}, lifetime {}, "
            "duration {}); it plays nothing",
            gameObject().Path(), count, lifetime, duration);
        count = 0;
    }
}

void ParticleEffect::OnEnable() {
    particles.clear();
    particles.reserve(static_cast<std::size_t>(count));
    emitted = 0;
    elapsed = 0.0f;
    StartSequence(SwitchOffWhenFinished());
}

void ParticleEffect::OnUpdate() {
    const float deltaTime = gameObject().GetWorld().time.deltaTime;
    for (Particle& particle : particles) {
        particle.age += deltaTime;
        particle.velocity += gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
    // Runs before emission, so even a particle with a lifetime of 0 stays in the list until the
    // next update.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    // Emission is due from the first update after activation, which finds the object in place.
    const int due =
        duration > 0.0f
            ? static_cast<int>(std::ceil(static_cast<float>(count) * std::min(1.0f, elapsed / duration)))
            : count;
    // With count 24, duration 2 and elapsed 0.5, 6 are due; if 4 are out, 2 follow. The max covers
    // settings changed in mid-play.
    Emit(std::max(0, due - emitted));
    elapsed += deltaTime;
}

void ParticleEffect::Emit(int howMany) {
    const Transform& placement = transform();
    const glm::vec3 origin = placement.GetPosition();
    const glm::vec3 up = placement.Up();
    // Near the vertical the cross product would have almost no length to normalize, so a fixed
    // axis stands in.
    const glm::vec3 side =
        std::abs(up.y) < 0.99f ? glm::normalize(glm::cross(up, glm::vec3(0, 1, 0))) : glm::vec3(1, 0, 0);
    const glm::vec3 other = glm::cross(up, side);
    // A spread of 60 tilts by at most 30 degrees. Below, the cosine of the tilt is drawn evenly
    // (here from 0.866 to 1), which spreads directions evenly over the cone; drawing the angle
    // would crowd them around the axis.
    const float maxTilt = glm::radians(std::clamp(spread, 0.0f, 360.0f) * 0.5f);
    for (int i = 0; i < howMany; ++i) {
        // A direction within the cone: tilted from up by up to half the spread, at any heading.
        const float tilt = std::acos(1.0f - RandomFloat(0.0f, 1.0f) * (1.0f - std::cos(maxTilt)));
        const float heading = RandomFloat(0.0f, 6.2831853f);
        const glm::vec3 direction =
            up * std::cos(tilt) + (side * std::cos(heading) + other * std::sin(heading)) * std::sin(tilt);
        // A lifetime of 1 with a spread of 0.3 gives 0.7 to 1.3 seconds; a spread above 1 could go
        // negative, hence the max below.
        const float life = lifetime * (1.0f + RandomFloat(-lifetimeSpread, lifetimeSpread));
        particles.push_back({origin, direction * speed, 0.0f, std::max(0.0f, life)});
    }
    emitted += howMany;
}

Sequence ParticleEffect::SwitchOffWhenFinished() {
    for (;;) {
        co_await Wait(checkInterval);
        if (!IsPlaying()) {
            gameObject().SetActive(false);
            co_return;
        }
    }
}

Color ParticleEffect::ColorOf(const Particle& particle) const {
    Color faded = color;
    // A quarter of the way through its life a particle keeps 0.75 of its alpha; the test avoids
    // dividing by a zero lifetime.
    const float remaining = particle.lifetime > 0.0f ? 1.0f - particle.age / particle.lifetime : 0.0f;
    faded.a *= std::clamp(remaining, 0.0f, 1.0f);
    return faded;
}

float ParticleEffect::RandomFloat(float low, float high) {
    // Shifts the generator's range to run from 0 to 1, both ends included.
    const float unit = static_cast<float>(random() - std::minstd_rand::min()) /
                       static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    return low + (high - low) * unit;
}

}  // namespace horde
