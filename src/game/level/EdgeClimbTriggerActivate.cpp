/*
 * Turns on a second trigger volume once something has entered this one. The entering body is not
 * looked at, and further entries just enable the volume again, which changes nothing. A missing
 * reference is logged at each entry.
 */
#include "game/level/EdgeClimbTriggerActivate.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/Reflector.h"

namespace horde {

void EdgeClimbTriggerActivate::Reflect(Reflector& r) {
    r.Field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

void EdgeClimbTriggerActivate::OnTriggerEnter(Collider& /*other*/) {
    if (BoxCollider* volume = triggerToActivate.Get()) {
        volume->SetEnabled(true);
    } else {
        Log::Error("{}: EdgeClimbTriggerActivate.triggerToActivate is not set; nothing to enable",
                   gameObject().Path());
    }
}

}  // namespace horde
