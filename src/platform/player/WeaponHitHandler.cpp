/*
 * Casts a weapon's shot as one ray and carries its hit through damage, push and impact effect.
 * Shoot passes the hit on to HandleHit with the ray's direction, which PushBody needs for its
 * impulse. Each step finds its own target from the hit object, so one hit can set off several of
 * them. The state kept between shots is the ring of effect copies, which ShowImpact first fills
 * and then reuses.
 */
#include "platform/player/WeaponHitHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "platform/player/CharacterDamageReceiver.h"
#include "platform/player/ExplosiveProp.h"
#include "platform/player/PlayerKitHooks.h"
#include "platform/player/Weapon.h"

namespace horde {

void WeaponHitHandler::Reflect(Reflector& r) {
    r.Field("impactEffect", &WeaponHitHandler::impactEffect);
    r.Field("fleshImpactEffect", &WeaponHitHandler::fleshImpactEffect);
    r.Field("impactForce", &WeaponHitHandler::impactForce);
    r.Field("maxImpactEffects", &WeaponHitHandler::maxImpactEffects);
}

std::optional<RaycastHit> WeaponHitHandler::Shoot(Weapon& weapon, const Camera& camera) {
    const Transform& view = camera.transform();
    const glm::vec3 direction = view.Forward();
    std::optional<RaycastHit> hit = gameObject().GetWorld().GetSystem<PhysicsWorld>().Raycast(
        view.GetPosition(), direction, weapon.range, weapon.hitMask);
    if (hit) {
        HandleHit(weapon, *hit, direction);
    }
    return hit;
}

void WeaponHitHandler::HandleHit(Weapon& weapon, const RaycastHit& hit, glm::vec3 direction) {
    // Objects hit stay valid to the end of the frame (destroying is deferred), whatever the hooks do.
    GameObject& object = *hit.object;
    if (object.GetLayer() == characterLayer) {
        DamageCharacter(weapon, hit);
    }
    // Independent of the layer check above: a prop on the character layer goes through both steps.
    if (auto* prop = object.GetComponentInParent<ExplosiveProp>()) {
        prop->ApplyDamage(weapon.damage);
    }
    PushBody(hit, direction);
    ShowImpact(hit);
}

void WeaponHitHandler::DamageCharacter(Weapon& weapon, const RaycastHit& hit) {
    if (auto* receiver = hit.object->GetComponentInParent<CharacterDamageReceiver>()) {
        receiver->ReceiveWeaponDamage(weapon.damage, hit.point);
    }
    // Runs even when no receiver was found, and after the receiver when there is one.
    if (const auto& hook = PlayerKitHooks::Get().onCharacterHit) {
        hook(WeaponHit{weapon, *hit.collider, hit.point, hit.normal, hit.distance, weapon.Holder()});
    }
}

void WeaponHitHandler::PushBody(const RaycastHit& hit, glm::vec3 direction) const {
    Rigidbody* body = hit.object->GetComponentInParent<Rigidbody>();
    if (body != nullptr && body->IsActiveAndEnabled() && !body->isKinematic) {
        body->AddImpulse(direction * impactForce);
    }
}

void WeaponHitHandler::ShowImpact(const RaycastHit& hit) {
    const Ref<GameObject>& effect = hit.object->CompareTag("Flesh") ? fleshImpactEffect : impactEffect;
    GameObject* original = effect.Get();
    if (original == nullptr || maxImpactEffects <= 0) {
        return;
    }
    const glm::quat facing = Transform::LookRotation(hit.normal);
    const auto limit = static_cast<std::size_t>(maxImpactEffects);
    // Until the ring is full each hit adds a copy, and a failed copy adds no entry. `next` stays 0
    // meanwhile, so with a limit of 16 the 17th hit reuses entry 0 and the 18th entry 1.
    if (impacts.shown.size() < limit) {
        if (GameObject* copy = gameObject().GetWorld().Instantiate(*original, hit.point, facing)) {
            impacts.shown.push_back({effect, Ref<GameObject>(copy)});
        }
        return;
    }
    // Reuse the oldest effect: re-activating it replays it where the new shot landed.
    ImpactRing::Entry& oldest = impacts.shown[impacts.next % impacts.shown.size()];
    impacts.next = (impacts.next + 1) % impacts.shown.size();
    GameObject* reused = oldest.copy.Get();
    // The copy may be gone, or come from the other template (flesh against plain), so the entry
    // gets a new one. If that fails, the null handle stored here makes the next round try again.
    if (reused == nullptr || oldest.original.Get() != original) {
        if (reused != nullptr) {
            gameObject().GetWorld().Destroy(*reused);
        }
        reused = gameObject().GetWorld().Instantiate(*original, hit.point, facing);
        oldest = {effect, Ref<GameObject>(reused)};
        return;
    }
    // Switched off first so that the last call is a real off-to-on change, made once the effect is
    // in its new place.
    reused->SetActive(false);
    reused->transform().SetPosition(hit.point);
    reused->transform().SetRotation(facing);
    reused->SetActive(true);
}

}  // namespace horde
