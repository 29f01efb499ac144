/*
 * Counts tagged entries and passes each on to an editor event. The count rises before the event
 * fires, so a listener reading TimesFired already sees the current entry.
 */
#include "game/level/SimpleTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "game/level/LevelEvents.h"

namespace horde {

void SimpleTrigger::Reflect(Reflector& r) {
    r.Field("tagToDetect", &SimpleTrigger::tagToDetect);
    r.Field("onTriggerEvent", &SimpleTrigger::onTriggerEvent);
}

void SimpleTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag(tagToDetect)) {
        timesFired += 1;
        LevelEvents::Fire(onTriggerEvent, *this, "onTriggerEvent");
    }
}

}  // namespace horde
