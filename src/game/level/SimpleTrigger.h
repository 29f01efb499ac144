#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/EditorEvent.h"

namespace horde {

class Collider;
class Reflector;

/// A volume that fires `onTriggerEvent` each time a body with `tagToDetect` enters it.
///
/// Designer notes: put it beside a trigger collider and bind the event to what the entry should set
/// off (a semi-timer's SetTimer, a door's MoveOrRotator.DoAnimations, objects to switch on).
class SimpleTrigger final : public Component {
public:
    static void Reflect(Reflector& r);

    void OnTriggerEnter(Collider& other) override;

    /// Entries that fired the event so far.
    int TimesFired() const { return timesFired; }

    std::string tagToDetect = "Player";
    EditorEvent onTriggerEvent;

private:
    int timesFired = 0;
};

}  // namespace horde
