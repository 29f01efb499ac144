/*
 * Wears down hit points and explodes once when they run out. ApplyDamage leads to Detonate, which
 * damages and pushes what a sphere query finds, then plays the sound, spawns the effect and may
 * hide the prop. Blasts chain by recursion: a prop caught in the sphere gets ApplyDamage and may
 * detonate inside the same call, and `detonated` ends the cycle.
 */
#include "platform/player/ExplosiveProp.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "platform/player/CharacterDamageReceiver.h"
#include "platform/player/PlayerController.h"
#include "platform/player/PositionalAudio.h"

namespace horde {

namespace {
// Climbs the parents from `object`, so the root itself counts as within.
bool IsWithin(const GameObject& object, const GameObject& root) {
    for (const GameObject* at = &object; at != nullptr; at = at->GetParent()) {
        if (at == &root) {
            return true;
        }
    }
    return false;
}

/// What a blast reaches, each once however many of its colliders are inside the sphere.
struct BlastTargets {
    std::vector<CharacterDamageReceiver*> characters;
    std::vector<PlayerController*> players;
    std::vector<ExplosiveProp*> props;
    std::vector<Rigidbody*> bodies;

    template <typename T>
    static void AddOnce(std::vector<T*>& list, T* item) {
        // Ignoring null lets the results of GetComponentInParent be passed straight in.
        if (item != nullptr && std::find(list.begin(), list.end(), item) == list.end()) {
            list.push_back(item);
        }
    }
};
}  // namespace

void ExplosiveProp::Reflect(Reflector& r) {
    r.Field("hitPoints", &ExplosiveProp::hitPoints);
    r.Field("explosionRadius", &ExplosiveProp::explosionRadius);
    r.Field("explosionDamage", &ExplosiveProp::explosionDamage);
    r.Field("explosionForce", &ExplosiveProp::explosionForce);
    r.Field("explosionMask", &ExplosiveProp::explosionMask);
    r.Field("explosionEffect", &ExplosiveProp::explosionEffect);
    r.Field("explosionSound", &ExplosiveProp::explosionSound);
    r.Field("hideOnDetonate", &ExplosiveProp::hideOnDetonate);
    r.Operation("ApplyDamage", &ExplosiveProp::ApplyDamage);
}

void ExplosiveProp::ApplyDamage(float amount) {
    // Written as a negation so that NaN is refused too; subtracted, it would leave hit points that
    // never compare as 0 or less.
    if (!(amount >= 0.0f)) {
        Log::Warning("ExplosiveProp at {}: damage of {} refused; damage is an amount of 0 or more",
                     gameObject().Path(), amount);
        return;
    }
    if (detonated) {
        return;
    }
    hitPoints -= amount;
    // An amount of 0 gets this far, so it sets off a prop whose hit points already start at 0.
    if (hitPoints <= 0.0f) {
        Detonate();
    }
}

void ExplosiveProp::Detonate() {
    // Set first: the blast reaches other props, whose blasts may reach this one again.
    detonated = true;
    const glm::vec3 centre = transform().GetPosition();
    DamageAround(centre);
    if (!explosionSound.empty()) {
        PositionalAudio::PlayClipAt(explosionSound, centre, 1.0f, 1.0f, 1.0f, 1.0f, 500.0f);
    }
    if (const GameObject* effect = explosionEffect.Get()) {
        // The identity rotation: the effect stands upright in the world however the prop is
        // turned.
        gameObject().GetWorld().Instantiate(*effect, centre, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (hideOnDetonate) {
        gameObject().SetActive(false);
    }
}

void ExplosiveProp::DamageAround(glm::vec3 centre) {
    // Also turns away NaN, and keeps the falloff below from dividing by zero.
    if (!(explosionRadius > 0.0f)) {
        return;
    }
    // Gather first, act after: damage may deactivate objects, and other props' blasts query again.
    BlastTargets targets;
    for (Collider* collider : gameObject().GetWorld().GetSystem<PhysicsWorld>().OverlapSphere(
             centre, explosionRadius, explosionMask)) {
        GameObject& object = collider->gameObject();
        // The prop's own colliders and those of its children lie in the sphere as well, and must
        // not make it a target of its own blast.
        if (IsWithin(object, gameObject())) {
            continue;
        }
        BlastTargets::AddOnce(targets.characters, object.GetComponentInParent<CharacterDamageReceiver>());
        BlastTargets::AddOnce(targets.players, object.GetComponentInParent<PlayerController>());
        BlastTargets::AddOnce(targets.props, object.GetComponentInParent<ExplosiveProp>());
        Rigidbody* body = object.GetComponentInParent<Rigidbody>();
        if (body != nullptr && body->IsActiveAndEnabled() && !body->isKinematic) {
            BlastTargets::AddOnce(targets.bodies, body);
        }
    }

    // Falls off linearly with the distance to the target's position, not to its collider: with a
    // radius of 4, a target 1 away takes 0.75. One whose collider reaches into the sphere from a
    // position outside it takes 0.
    const auto strengthAt = [&](const Component& target) {
        const float distance = glm::length(target.transform().GetPosition() - centre);
        return std::clamp(1.0f - distance / explosionRadius, 0.0f, 1.0f);
    };
    for (CharacterDamageReceiver* character : targets.characters) {
        // The receiver interface has no transform, so this casts across to the component
        // implementing it; the reference form throws if the object is not a Component.
        const auto& component = dynamic_cast<const Component&>(*character);
        character->ReceiveBlastDamage(explosionDamage * strengthAt(component),
                                      component.transform().GetPosition());
    }
    for (PlayerController* player : targets.players) {
        player->TakeDamage(explosionDamage * strengthAt(*player));
    }
    for (Rigidbody* body : targets.bodies) {
        glm::vec3 away = body->transform().GetPosition() - centre;
        // A body at the very centre has no direction to normalize, so it is pushed straight up.
        away = glm::length(away) > 1e-4f ? glm::normalize(away) : glm::vec3(0.0f, 1.0f, 0.0f);
        body->AddImpulse(away * explosionForce * strengthAt(*body));
    }
    // Left until last because each call may run a whole further blast before it returns; this
    // one's damage and pushes are done by then.
    for (ExplosiveProp* prop : targets.props) {
        prop->ApplyDamage(explosionDamage * strengthAt(*prop));
    }
}

}  // namespace horde
