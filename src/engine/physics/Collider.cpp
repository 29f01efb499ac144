/*
 * Enters the collider into its world's physics when enabled and takes it out when disabled.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflector.h"

namespace horde {

void Collider::Reflect(Reflector& r) {
    r.Field("center", &Collider::center);
    r.Field("isTrigger", &Collider::isTrigger);
}

// `proxy` keeps its null default, so a copy does not share the original's registration.
Collider::Collider(const Collider& other)
    : Component(other), center(other.center), isTrigger(other.isTrigger) {}

void Collider::OnEnable() {
    gameObject().GetWorld().GetSystem<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    // Without a physics system there is nothing to leave.
    if (PhysicsWorld* physics = gameObject().GetWorld().FindSystem<PhysicsWorld>()) {
        physics->RemoveCollider(*this);
    }
}

}  // namespace horde
