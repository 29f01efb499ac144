/*
 * Keeps, for each action, one keyboard-and-mouse binding and one gamepad binding, and supplies a
 * default set. Writes go through Bind, which checks the action and the kind of control before
 * storing; reads go through Binding, and both pick the slot with Of. Bind accepts a control that
 * another action already uses, so a caller that cares about sharing asks Conflicts.
 */
#include "engine/input/ActionMap.h"

namespace horde {

namespace {
ActionMap MakeDefaults() {
    ActionMap map;
    // Bind's message is dropped in both helpers, so a default that does not fit its slot would go
    // missing silently.
    const auto key = [&map](InputAction action, InputBinding binding) {
        map.Bind(action, BindingSlot::KeyboardMouse, binding);
    };
    const auto pad = [&map](InputAction action, GamepadButton button) {
        map.Bind(action, BindingSlot::Gamepad, InputBinding::ForGamepad(button));
    };
    key(InputAction::MoveForward, InputBinding::ForKey(Key::W));
    key(InputAction::MoveBack, InputBinding::ForKey(Key::S));
    key(InputAction::MoveLeft, InputBinding::ForKey(Key::A));
    key(InputAction::MoveRight, InputBinding::ForKey(Key::D));
    key(InputAction::Sprint, InputBinding::ForKey(Key::LeftShift));
    key(InputAction::Jump, InputBinding::ForKey(Key::Space));
    key(InputAction::Fire, InputBinding::ForMouse(0));
    key(InputAction::Aim, InputBinding::ForMouse(1));
    key(InputAction::Reload, InputBinding::ForKey(Key::R));
    key(InputAction::NextWeapon, InputBinding::ForWheel(true));
    key(InputAction::PreviousWeapon, InputBinding::ForWheel(false));
    for (int ordinal = 0; ordinal < 9; ++ordinal) {
        // Relies on the nine digit keys being consecutive in Key: ordinal 0 gives Alpha1, ordinal
        // 8 the key eight places after it.
        key(WeaponAction(ordinal),
            InputBinding::ForKey(static_cast<Key>(static_cast<int>(Key::Alpha1) + ordinal)));
    }
    key(InputAction::Pause, InputBinding::ForKey(Key::Escape));
    pad(InputAction::Sprint, GamepadButton::LeftStick);
    pad(InputAction::Jump, GamepadButton::A);
    pad(InputAction::Fire, GamepadButton::RightTrigger);
    pad(InputAction::Aim, GamepadButton::LeftTrigger);
    pad(InputAction::Reload, GamepadButton::X);
    pad(InputAction::NextWeapon, GamepadButton::RightShoulder);
    pad(InputAction::PreviousWeapon, GamepadButton::LeftShoulder);
    pad(InputAction::Pause, GamepadButton::Start);
    return map;
}
}  // namespace

ActionMap::ActionMap() = default;

const ActionMap& ActionMap::Defaults() {
    // Built once, on the first call, and shared by all callers as const; copy it to get a map that
    // can be changed.
    static const ActionMap defaults = MakeDefaults();
    return defaults;
}

InputBinding& ActionMap::Of(Controls& entry, BindingSlot slot) {
    return slot == BindingSlot::Gamepad ? entry.gamepad : entry.keyboardMouse;
}

const InputBinding& ActionMap::Of(const Controls& entry, BindingSlot slot) {
    return slot == BindingSlot::Gamepad ? entry.gamepad : entry.keyboardMouse;
}

// The action indexes the table without the range check Bind makes, so it must be a real one.
const InputBinding& ActionMap::Binding(InputAction action, BindingSlot slot) const {
    return Of(controls[static_cast<std::size_t>(action)], slot);
}

std::string ActionMap::Bind(InputAction action, BindingSlot slot, InputBinding binding) {
    if (static_cast<std::size_t>(action) >= actionCount) {
        return "no such action";
    }
    const bool padControl = binding.kind == InputBinding::Kind::GamepadButton;
    // An empty binding passes for either slot, which is how a control is cleared. A mouse button
    // for the gamepad slot gives false != true and is refused, leaving the old binding in place.
    if (!binding.IsNone() && padControl != (slot == BindingSlot::Gamepad)) {
        return padControl
                   ? binding.Name() + " is a gamepad button; bind it in the gamepad column"
                   : binding.Name() + " is not a gamepad button; bind it in the keyboard and mouse column";
    }
    Of(controls[static_cast<std::size_t>(action)], slot) = binding;
    return "";
}

std::vector<InputAction> ActionMap::Conflicts(InputAction action, BindingSlot slot) const {
    std::vector<InputAction> others;
    const InputBinding& mine = Binding(action, slot);
    // Unbound actions share no control, so they must not be reported as clashing with each other.
    if (mine.IsNone()) {
        return others;
    }
    for (std::size_t i = 0; i < actionCount; ++i) {
        const auto other = static_cast<InputAction>(i);
        // Compares within one slot only. With the defaults, rebinding Jump to R makes Conflicts
        // return Reload.
        if (other != action && Binding(other, slot) == mine) {
            others.push_back(other);
        }
    }
    return others;
}

}  // namespace horde
