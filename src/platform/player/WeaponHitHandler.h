#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsQuery.h"

namespace horde {

class Camera;
class GameObject;
class Reflector;
class Weapon;

/// Turns a weapon's shot into its effects. The shot is a ray cast from the view camera along its
/// forward axis, `range` long, on the weapon's `hitMask`. For the nearest hit, in this order:
///   1. on the character layer (13): the kit's own character damage (the CharacterDamageReceiver on
///      the hit object or above it), then the game's hit hook (PlayerKitHooks::onCharacterHit);
///   2. an ExplosiveProp on the hit object or above it takes the weapon's damage;
///   3. impact effects: a dynamic Rigidbody is pushed along the shot by `impactForce`, and an impact
///      effect is shown at the hit point, facing out of the surface (`fleshImpactEffect` on objects
///      tagged "Flesh", `impactEffect` elsewhere).
/// Impact effects are copies of the templates, kept in a ring of at most `maxImpactEffects` per
/// handler and reused (re-activated, which replays a particle effect) instead of piling up.
class WeaponHitHandler final : public Component {
public:
    static constexpr int characterLayer = 13;

    static void Reflect(Reflector& r);

    /// Casts the shot of `weapon` along `camera`'s view and handles the nearest hit; that hit, or
    /// nothing when the ray hit nothing.
    std::optional<RaycastHit> Shoot(Weapon& weapon, const Camera& camera);
    /// Handles one hit of `weapon`'s shot travelling along `direction` (unit length).
    void HandleHit(Weapon& weapon, const RaycastHit& hit, glm::vec3 direction);

    /// Template shown where a shot hits anything but flesh; may be empty.
    Ref<GameObject> impactEffect;
    /// Template shown where a shot hits an object tagged "Flesh"; may be empty.
    Ref<GameObject> fleshImpactEffect;
    /// Impulse, in newton seconds, given to a dynamic body that is hit.
    float impactForce = 2.0f;
    int maxImpactEffects = 16;

private:
    // The shown effects belong to this handler: a copy starts with none.
    struct ImpactRing {
        ImpactRing() = default;
        ImpactRing(const ImpactRing& /*other*/) {}
        ImpactRing& operator=(const ImpactRing&) = delete;
        struct Entry {
            Ref<GameObject> original;
            Ref<GameObject> copy;
        };
        std::vector<Entry> shown;
        std::size_t next = 0;
    };

    void DamageCharacter(Weapon& weapon, const RaycastHit& hit);
    void PushBody(const RaycastHit& hit, glm::vec3 direction) const;
    void ShowImpact(const RaycastHit& hit);

    ImpactRing impacts;
};

}  // namespace horde
