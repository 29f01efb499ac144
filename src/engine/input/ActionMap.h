#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputBinding.h"

namespace horde {

/// Which control of an action a binding is: each action has one on the keyboard or mouse and one on
/// the gamepad.
enum class BindingSlot { KeyboardMouse, Gamepad };

/// The controls of every action. Rebinding never unbinds another action: two actions on one control
/// both fire, and Conflicts names them so the settings can show it.
class ActionMap {
public:
    static constexpr std::size_t actionCount = static_cast<std::size_t>(InputAction::Count);

    ActionMap();

    /// W A S D, Left Shift to sprint, Space to jump, the left mouse button to fire, the right to aim,
    /// R to reload, the wheel for the next and previous weapon, 1 to 9 for the weapons, Escape to
    /// pause; on the gamepad the triggers fire and aim, A jumps, X reloads, the shoulders switch
    /// weapons, the left stick's click sprints and Start pauses.
    static const ActionMap& Defaults();

    const InputBinding& Binding(InputAction action, BindingSlot slot) const;
    /// Binds `action`'s control in `slot`; a control of the other device is refused with the reason
    /// ("" when bound).
    std::string Bind(InputAction action, BindingSlot slot, InputBinding binding);
    /// The other actions bound to the same control in the same slot (none for an unbound slot).
    std::vector<InputAction> Conflicts(InputAction action, BindingSlot slot) const;

private:
    struct Controls {
        InputBinding keyboardMouse;
        InputBinding gamepad;
    };
    static InputBinding& Of(Controls& controls, BindingSlot slot);
    static const InputBinding& Of(const Controls& controls, BindingSlot slot);

    std::array<Controls, actionCount> controls{};
};

}  // namespace horde
