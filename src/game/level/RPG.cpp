/*
 * Moves an object forward each frame and turns each trigger entry into damage on an explosive
 * prop. A set explosive takes the damage directly, so hitEffect matters only without one; with
 * neither, an entry does nothing.
 */
#include "game/level/RPG.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflector.h"
#include "platform/player/ExplosiveProp.h"

namespace horde {

void RPG::Reflect(Reflector& r) {
    r.Field("speed", &RPG::speed);
    r.Field("explosive", &RPG::explosive);
    r.Field("hitEffect", &RPG::hitEffect);
}

void RPG::OnUpdate() {
    Transform& pose = transform();
    const float dt = gameObject().GetWorld().time.deltaTime;
    // Scaling by the frame time keeps the speed independent of the frame rate: at 10 m/s, a 0.02 s
    // frame moves the rocket 0.2 m.
    pose.SetPosition(pose.GetPosition() + pose.Forward() * (speed * dt));
}

void RPG::OnTriggerEnter(Collider& /*other*/) {
    if (ExplosiveProp* prop = explosive.Get()) {
        prop->ApplyDamage(damage);
    } else if (hitEffect) {
        SetOffHitEffect();
    }
}

void RPG::SetOffHitEffect() {
    // The quaternion is the identity, w first, so the copy does not take over the rocket's
    // heading.
    GameObject* copy = gameObject().GetWorld().Instantiate(*hitEffect, transform().GetPosition(),
                                                           glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (copy == nullptr) {
        return;
    }
    if (ExplosiveProp* prop = copy->GetComponentInChildren<ExplosiveProp>()) {
        prop->ApplyDamage(damage);
    } else {
        Log::Error("{}: RPG.hitEffect {} carries no ExplosiveProp; the rocket sets nothing off",
                   gameObject().Path(), hitEffect->GetName());
    }
}

}  // namespace horde
