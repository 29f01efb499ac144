/*
 * Writes a binding as text and reads such text back. Parse tries the fixed words first, then the
 * gamepad prefix, then key names and last the mouse buttons, so a change to a spelling in Name
 * needs the same change in Parse.
 */
#include "engine/input/InputBinding.h"

#include <charconv>

#include "engine/input/Input.h"
#include "engine/input/NameMatch.h"

namespace horde {

namespace {
constexpr std::string_view mousePrefix = "Mouse";
constexpr std::string_view padPrefix = "Pad:";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}
}  // namespace

std::string InputBinding::Name() const {
    switch (kind) {
        case Kind::None:
            return "None";
        case Kind::Key:
            return std::string(KeyName(static_cast<Key>(code)));
        case Kind::MouseButton:
            return std::string(mousePrefix) + std::to_string(code);
        case Kind::WheelUp:
            return "WheelUp";
        case Kind::WheelDown:
            return "WheelDown";
        case Kind::GamepadButton:
            // The prefix keeps gamepad buttons apart from keys, since both devices have an A.
            return std::string(padPrefix) + std::string(GamepadButtonName(static_cast<GamepadButton>(code)));
    }
    return "None";
}

std::optional<InputBinding> InputBinding::Parse(std::string_view text) {
    if (EqualsIgnoringCase(text, "None")) {
        return InputBinding{};
    }
    if (EqualsIgnoringCase(text, "WheelUp") || EqualsIgnoringCase(text, "WheelDown")) {
        return ForWheel(EqualsIgnoringCase(text, "WheelUp"));
    }
    if (StartsWithIgnoringCase(text, padPrefix)) {
        if (const auto button = GamepadButtonFromName(text.substr(padPrefix.size()))) {
            return ForGamepad(*button);
        }
        // A text with the gamepad prefix is settled here and is not tried as a key name.
        return std::nullopt;
    }
    if (const auto key = KeyFromName(text)) {
        return ForKey(*key);
    }
    if (StartsWithIgnoringCase(text, mousePrefix)) {
        const std::string_view digits = text.substr(mousePrefix.size());
        int button = -1;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), button);
        // The number must use up the whole rest of the text: "Mouse1" gives button 1, "Mouse1x"
        // stops early, "Mouse" has no digits and "Mouse3" is past the last button.
        if (error == std::errc() && end == digits.data() + digits.size() && button >= 0 &&
            button < Input::mouseButtonCount) {
            return ForMouse(button);
        }
    }
    return std::nullopt;
}

}  // namespace horde
