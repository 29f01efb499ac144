/*
 * Gates a click on the button being interactable, then notifies the scene's calls before the code
 * listeners.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/Reflector.h"

namespace horde {

void Button::Reflect(Reflector& r) {
    r.Field("onClick", &Button::onClickCalls);
}

bool Button::Click() {
    if (!IsInteractable()) {
        return false;
    }
    onClickCalls.Invoke(EventLabel("onClick"));
    onClick.InvokeFor(*this, "onClick");
    return true;
}

}  // namespace horde
