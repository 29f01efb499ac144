#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsQuery.h"

namespace horde {

class GameObject;
class Reflector;

/// A prop that blows up (a barrel, a gas tank). Damage lowers its hit points; the first time they
/// reach 0 or below it detonates, once: within `explosionRadius` of its position, every
/// CharacterDamageReceiver, PlayerController and other ExplosiveProp takes `explosionDamage`, less
/// with distance (none at the edge), and dynamic rigid bodies are pushed outwards by up to
/// `explosionForce`. Then it plays its sound and effect and, with `hideOnDetonate`, hides its object.
class ExplosiveProp final : public Component {
public:
    static void Reflect(Reflector& r);

    /// Lowers the hit points by `amount`; a negative or non-number amount is refused with a log line.
    void ApplyDamage(float amount);
    float HitPoints() const { return hitPoints; }
    bool HasDetonated() const { return detonated; }

    float hitPoints = 100.0f;
    float explosionRadius = 6.0f;  ///< metres
    float explosionDamage = 100.0f;
    /// Impulse, in newton seconds, on a body at the centre of the blast.
    float explosionForce = 20.0f;
    LayerMask explosionMask = allLayers;
    /// Template copied at the prop's position when it detonates; may be empty.
    Ref<GameObject> explosionEffect;
    std::string explosionSound = "explosion";
    bool hideOnDetonate = true;

private:
    void Detonate();
    void DamageAround(glm::vec3 centre);

    bool detonated = false;
};

}  // namespace horde
