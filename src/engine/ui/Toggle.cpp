/*
 * Holds a switch and reports when it changes. Tap goes through SetIsOn, so a user's tap and a call
 * from code fire the same events.
 */
#include "engine/ui/Toggle.h"

#include "engine/reflect/Reflector.h"

namespace horde {

void Toggle::Reflect(Reflector& r) {
    r.Field("isOn", &Toggle::isOn);
    r.Field("onValueChanged", &Toggle::onValueChangedCalls);
    r.Operation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn) {
        return;
    }
    // Stored first, so a listener setting this state again stops at the check above.
    isOn = value;
    onValueChangedCalls.Invoke(value, EventLabel("onValueChanged"));
    onValueChanged.InvokeFor(*this, "onValueChanged", value);
}

bool Toggle::Tap() {
    if (!IsInteractable()) {
        return false;
    }
    SetIsOn(!isOn);
    return true;
}

}  // namespace horde
