#pragma once

#include <optional>
#include <string_view>

namespace horde {

/// Buttons of a game controller, named as the common pad layout names them; the triggers count as
/// buttons once pulled past half their travel.
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
    LeftStick,
    RightStick,
    Back,
    Start,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

std::string_view GamepadButtonName(GamepadButton button);
/// Case-insensitive; nothing for a name that is no button.
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);

}  // namespace horde
