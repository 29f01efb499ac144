/*
 * Gives each action its stored name and its caption, and finds an action by name, through one
 * table indexed by the enum's value.
 */
#include "engine/input/InputAction.h"

#include <array>

#include "engine/input/NameMatch.h"

namespace horde {

namespace {
struct ActionNames {
    std::string_view name;
    std::string_view caption;
};

// The rows must follow the order of InputAction, or an action gets another's name. The size comes
// from Count, so an action added without a row still compiles and has empty texts.
constexpr std::array<ActionNames, static_cast<std::size_t>(InputAction::Count)> actionNames = {{
    {"MoveForward", "Move forward"},
    {"MoveBack", "Move back"},
    {"MoveLeft", "Move left"},
    {"MoveRight", "Move right"},
    {"Sprint", "Sprint"},
    {"Jump", "Jump"},
    {"Fire", "Fire"},
    {"Aim", "Aim"},
    {"Reload", "Reload"},
    {"NextWeapon", "Next weapon"},
    {"PreviousWeapon", "Previous weapon"},
    {"Weapon1", "Weapon 1"},
    {"Weapon2", "Weapon 2"},
    {"Weapon3", "Weapon 3"},
    {"Weapon4", "Weapon 4"},
    {"Weapon5", "Weapon 5"},
    {"Weapon6", "Weapon 6"},
    {"Weapon7", "Weapon 7"},
    {"Weapon8", "Weapon 8"},
    {"Weapon9", "Weapon 9"},
    {"Pause", "Pause"},
}};
}  // namespace

std::string_view ActionName(InputAction action) {
    const auto index = static_cast<std::size_t>(action);
    return index < actionNames.size() ? actionNames[index].name : std::string_view("?");
}

std::string_view ActionCaption(InputAction action) {
    const auto index = static_cast<std::size_t>(action);
    return index < actionNames.size() ? actionNames[index].caption : std::string_view("?");
}

// Only names are searched, not captions: "movefORWARD" finds MoveForward.
std::optional<InputAction> ActionFromName(std::string_view name) {
    for (std::size_t i = 0; i < actionNames.size(); ++i) {
        if (EqualsIgnoringCase(actionNames[i].name, name)) {
            return static_cast<InputAction>(i);
        }
    }
    return std::nullopt;
}

InputAction WeaponAction(int ordinal) {
    // Relies on Weapon1 to Weapon9 being consecutive in the enum. The ordinal is not checked, so
    // callers keep it in 0 to 8; 9 would give Pause, the next enumerator.
    return static_cast<InputAction>(static_cast<int>(InputAction::Weapon1) + ordinal);
}

}  // namespace horde
