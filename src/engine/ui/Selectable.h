#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace horde {

class Reflector;

/// Base of the controls a user operates (buttons, toggles, sliders, input fields). A control reacts to
/// the user only while it is interactable, enabled, and on an object active in the hierarchy; code may
/// still set its value at any time.
class Selectable : public Component {
public:
    static void Reflect(Reflector& r);

    /// Whether a user's press, tap, slide or typing reaches this control now.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

    /// Cleared to grey a control out: it stays visible but ignores the user.
    bool interactable = true;

protected:
    /// Names one of this control's events in log lines: "/Menu/Play: Button.onClick".
    std::string EventLabel(std::string_view eventName) const;
};

}  // namespace horde
