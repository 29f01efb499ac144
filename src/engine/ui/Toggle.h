#pragma once

#include "engine/reflect/EditorEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace horde {

/// An on/off switch. A change of state fires the scene file's "onValueChanged" calls, then the
/// listeners added in code, each with the new state, which IsOn() already returns. Setting the state
/// it already has fires nothing.
class Toggle final : public Selectable {
public:
    static void Reflect(Reflector& r);

    bool IsOn() const { return isOn; }
    /// Sets the state from code, whether or not the toggle is interactable; notifies on a change.
    void SetIsOn(bool value);
    /// Sets the state without firing anything, to show a saved setting.
    void SetIsOnWithoutNotify(bool value) { isOn = value; }
    /// A user's tap: flips the state while the toggle is interactable. Returns whether it flipped.
    bool Tap();

    UiEvent<bool> onValueChanged;
    /// The scene file's "onValueChanged" calls; those without an "arg" receive the new state.
    EditorEvent onValueChangedCalls{EditorEvent::Argument::FromCaller};

private:
    bool isOn = false;
};

}  // namespace horde
