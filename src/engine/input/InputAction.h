#pragma once

#include <optional>
#include <string_view>

namespace horde {

/// What the player can ask of the game by a key, a button or a gamepad control. The kits read
/// actions, never raw keys, so that every one of them can be rebound.
enum class InputAction {
    MoveForward,
    MoveBack,
    MoveLeft,
    MoveRight,
    Sprint,
    Jump,
    Fire,
    Aim,
    Reload,
    NextWeapon,
    PreviousWeapon,
    Weapon1,
    Weapon2,
    Weapon3,
    Weapon4,
    Weapon5,
    Weapon6,
    Weapon7,
    Weapon8,
    Weapon9,
    Pause,
    Count
};

/// The name saved keys and scripts use ("Fire", "MoveForward").
std::string_view ActionName(InputAction action);
/// What the settings panel shows ("Move forward").
std::string_view ActionCaption(InputAction action);
/// Case-insensitive; nothing for a name that is no action.
std::optional<InputAction> ActionFromName(std::string_view name);
/// Weapon1 for 0 ... Weapon9 for 8.
InputAction WeaponAction(int ordinal);

}  // namespace horde
