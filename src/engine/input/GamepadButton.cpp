/*
 * Translates gamepad buttons to text and back through one table, so both directions use the same
 * spelling.
 */
#include "engine/input/GamepadButton.h"

#include <array>

#include "engine/input/NameMatch.h"

namespace horde {

namespace {
// Entry i names the enumerator with value i, so the order must follow the enum; a button added
// without an entry still compiles, with an empty name at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(GamepadButton::Count)> buttonNames = {
    "A",
    "B",
    "X",
    "Y",
    "LeftShoulder",
    "RightShoulder",
    "LeftTrigger",
    "RightTrigger",
    "LeftStick",
    "RightStick",
    "Back",
    "Start",
    "DPadUp",
    "DPadDown",
    "DPadLeft",
    "DPadRight"};
}  // namespace

std::string_view GamepadButtonName(GamepadButton button) {
    const auto index = static_cast<std::size_t>(button);
    return index < buttonNames.size() ? buttonNames[index] : std::string_view("?");
}

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < buttonNames.size(); ++i) {
        if (EqualsIgnoringCase(buttonNames[i], name)) {
            return static_cast<GamepadButton>(i);
        }
    }
    return std::nullopt;
}

}  // namespace horde
