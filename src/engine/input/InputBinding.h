#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/GamepadButton.h"
#include "engine/input/Key.h"

namespace horde {

/// One control an action can be bound to: a key, a mouse button, a notch of the wheel or a gamepad
/// button. Written as text in saved settings: "R", "Space", "Mouse0" (left) to "Mouse2" (middle),
/// "WheelUp", "WheelDown", "Pad:RightTrigger", and "None" for no control.
struct InputBinding {
    enum class Kind { None, Key, MouseButton, WheelUp, WheelDown, GamepadButton };

    Kind kind = Kind::None;
    int code = 0;

    static InputBinding ForKey(Key key) { return {Kind::Key, static_cast<int>(key)}; }
    static InputBinding ForMouse(int button) { return {Kind::MouseButton, button}; }
    static InputBinding ForWheel(bool up) { return {up ? Kind::WheelUp : Kind::WheelDown, 0}; }
    static InputBinding ForGamepad(GamepadButton button) {
        return {Kind::GamepadButton, static_cast<int>(button)};
    }

    bool IsNone() const { return kind == Kind::None; }
    /// Keyboard, mouse and wheel bindings; the rest are the gamepad's (or none).
    bool IsKeyboardOrMouse() const { return kind == Kind::Key || kind == Kind::MouseButton || IsWheel(); }
    bool IsWheel() const { return kind == Kind::WheelUp || kind == Kind::WheelDown; }

    std::string Name() const;
    /// Case-insensitive; nothing for a text that names no control.
    static std::optional<InputBinding> Parse(std::string_view text);

    friend bool operator==(const InputBinding&, const InputBinding&) = default;
};

}  // namespace horde
