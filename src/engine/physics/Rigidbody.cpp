/*
 * Passes a component's pushes and reads on to the BodyProxy that holds its physics state. Enabling
 * registers the component with PhysicsWorld and disabling removes it; while proxy is null, pushes
 * are refused and reads give zero velocity and not sleeping. AddForce and SetVelocity both go
 * through CanBePushed first, which checks the vector, applies changed settings and then requires a
 * dynamic body.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflector.h"

namespace horde {

void Rigidbody::Reflect(Reflector& r) {
    r.Field("mass", &Rigidbody::mass);
    r.Field("useGravity", &Rigidbody::useGravity);
    r.Field("isKinematic", &Rigidbody::isKinematic);
    r.Field("centerOfMass", &Rigidbody::centerOfMass);
    r.Field("drag", &Rigidbody::drag);
    r.Field("angularDrag", &Rigidbody::angularDrag);
    r.Field("sleepDelay", &Rigidbody::sleepDelay);
}

// proxy keeps its null default, so the copy does not point at the other component's physics state.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      centerOfMass(other.centerOfMass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      sleepDelay(other.sleepDelay) {}

void Rigidbody::OnEnable() {
    gameObject().GetWorld().GetSystem<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Unlike OnEnable, this allows for a world that has no PhysicsWorld, where there is nothing to
    // remove.
    if (PhysicsWorld* physics = gameObject().GetWorld().FindSystem<PhysicsWorld>()) {
        physics->RemoveBody(*this);
    }
}

bool Rigidbody::CanBePushed(const char* what, glm::vec3 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z)) {
        Log::Error("{}: Rigidbody.{}({}, {}, {}) refused: not a number", gameObject().Path(), what, value.x,
                   value.y, value.z);
        return false;
    }
    if (proxy != nullptr) {
        // Settings changed just before the push (mass, isKinematic) count for it.
        gameObject().GetWorld().GetSystem<PhysicsWorld>().SyncBody(*this);
    }
    // Tested after the sync, so that a body just made kinematic is refused and one just made
    // dynamic takes this push.
    if (proxy == nullptr || !proxy->IsDynamic()) {
        Log::Warning("{}: Rigidbody.{} ignored: the body is not simulated (inactive, disabled or kinematic)",
                     gameObject().Path(), what);
        return false;
    }
    return true;
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (CanBePushed("AddForce", force)) {
        proxy->Push(force, mode);
    }
}

bool Rigidbody::IsSleeping() const {
    return proxy != nullptr && proxy->IsSleeping();
}

glm::vec3 Rigidbody::GetVelocity() const {
    return proxy != nullptr ? proxy->Velocity() : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (CanBePushed("SetVelocity", velocity)) {
        proxy->SetVelocity(velocity);
    }
}

}  // namespace horde
